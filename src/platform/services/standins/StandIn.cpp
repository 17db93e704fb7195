#include "platform/services/standins/StandIn.h"

#include "platform/core/ClientSettings.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"

#include <deque>

namespace veldrane {
namespace {

constexpr size_t kKeptCalls = 400;

struct Answer {
    int64_t dueNanos = 0;
    std::function<void()> deliver;
};

std::deque<std::string>& Calls() {
    static std::deque<std::string> calls;
    return calls;
}

std::deque<Answer>& Answers() {
    static std::deque<Answer> answers;
    return answers;
}

// Those that were waiting when the frame began and are due, in the order of asking. An answer may ask for another,
// which then waits for a later frame.
void DeliverDue() {
    std::deque<Answer>& answers = Answers();
    if (answers.empty()) return;
    const int64_t now = Clock::MonotonicNanos();
    // Emptying the queue first lets an answer add to it without disturbing this loop. With A due
    // at 5, B at 20 and the time now 10, A is delivered and asks for C; B is kept, and C goes in
    // behind it.
    std::deque<Answer> waiting = std::exchange(answers, {});
    std::deque<Answer> later;
    for (Answer& answer : waiting) {
        if (answer.dueNanos > now) {
            // Only this answer is held up: one asked for later with a shorter delay can overtake
            // it.
            later.push_back(std::move(answer));
            continue;
        }
        // As an engine callback would: the failure is logged, and the frame goes on.
        try {
            answer.deliver();
        } catch (const std::exception& error) {
            EngineLog::Exception(error);
        }
    }
    std::ranges::move(answers, std::back_inserter(later));
    answers = std::move(later);
}

const FrameTask kDeliverAnswers(FrameStage::Input, &DeliverDue);

}  // namespace

std::vector<std::string> StandIn::TakeCalls() {
    std::deque<std::string>& calls = Calls();
    std::vector<std::string> taken(std::make_move_iterator(calls.begin()), std::make_move_iterator(calls.end()));
    calls.clear();
    return taken;
}

void StandIn::Record(std::string_view name, const std::vector<std::string>& arguments) {
    std::string call(name);
    call += '(';
    // Comparing addresses finds the first argument even when others have the same text, so only
    // the later ones get a comma.
    for (const std::string& argument : arguments) call += (&argument == arguments.data() ? "" : ", ") + argument;
    call += ')';
    std::deque<std::string>& calls = Calls();
    calls.push_back(std::move(call));
    if (calls.size() > kKeptCalls) calls.pop_front();
}

void StandIn::AnswerLater(std::function<void()> answer) {
    AnswerAfter(ClientSettings::Get().standIns.answerDelay, std::move(answer));
}

void StandIn::AnswerAfter(float seconds, std::function<void()> answer) {
    const float delay = std::max(seconds, 0.0f);
    const auto delayNanos = static_cast<int64_t>(static_cast<double>(delay) * Clock::kNanosPerSecond);
    Answers().push_back({Clock::MonotonicNanos() + delayNanos, std::move(answer)});
}

}  // namespace veldrane
