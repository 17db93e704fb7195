#include "platform/scene/RoutineRunner.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"

#include <array>
#include <unordered_map>

namespace veldrane {
namespace {

using Phase = RoutineRunner::Phase;

// So that three frames of 1/60 s are a wait of 0.05 s, however the two were rounded.
constexpr double kDeadlineSlack = 1e-6;

struct Waiting {
    RoutineHandle handle;
    int64_t firstFrame = 0;
    double deadline = 0;
};

// Room for more routines than a screen keeps waiting at once, so that a frame in which more of them wait than ever
// before does not have to allocate.
constexpr size_t kQueueRoom = 256;
// A started routine has room for so many nested in it, so that one that nests for the first time long after it began,
// as the pools' sweeps do, allocates nothing then.
constexpr size_t kNestingRoom = 4;

using RoutineTable = std::unordered_map<uint64_t, RunningRoutine>;

struct Runner {
    Runner() {
        routines.reserve(kQueueRoom);
        spare.reserve(kQueueRoom);
        for (uint64_t id = 0; id < kQueueRoom; ++id) {
            routines[id].stack.reserve(kNestingRoom);
            spare.push_back(routines.extract(id));
        }
        for (std::vector<Waiting>& queue : queues) queue.reserve(kQueueRoom);
    }

    RoutineTable routines;
    // Entries with room for their nesting, made ahead and given back by the routines that end, so that a frame which
    // starts many routines allocates nothing for them.
    std::vector<RoutineTable::node_type> spare;
    std::array<std::vector<Waiting>, 3> queues;
};

Runner& GetRunner() {
    static auto* const runner = new Runner;
    return *runner;
}

std::vector<Waiting>& QueueOf(Phase phase) { return GetRunner().queues[static_cast<size_t>(phase)]; }

RunningRoutine* FindRunning(RoutineHandle handle) {
    const auto found = GetRunner().routines.find(handle.id);
    return found != GetRunner().routines.end() && found->second.owner ? &found->second : nullptr;
}

void WaitForNextFrame(RoutineHandle handle, double deadline = 0) {
    QueueOf(Phase::Frame).push_back({handle, Time::FrameCount() + 1, deadline});
}

void Enqueue(RoutineHandle handle, const Wait& wait) {
    const auto* other = std::get_if<RoutineHandle>(&wait);
    if (RunningRoutine* awaited = other ? FindRunning(*other) : nullptr) {
        awaited->waiters.push_back(handle);
    } else if (const auto* timed = std::get_if<WaitForSeconds>(&wait)) {
        WaitForNextFrame(handle, Time::Now() + timed->seconds - kDeadlineSlack);
    } else if (std::holds_alternative<WaitForEndOfFrame>(wait)) {
        QueueOf(Phase::EndOfFrame).push_back({handle});
    } else if (std::holds_alternative<WaitForFixedStep>(wait)) {
        QueueOf(Phase::FixedStep).push_back({handle});
    } else {
        WaitForNextFrame(handle);
    }
}

// Steps into and out of nested routines until one of them waits. False when the outermost has ended.
bool RunToNextWait(RunningRoutine& routine) {
    while (routine.owner && !routine.stack.empty()) {
        if (!routine.stack.back().Step()) {
            routine.stack.pop_back();
        } else if (auto* nested = std::get_if<Routine>(&routine.stack.back().Current())) {
            routine.stack.push_back(std::move(*nested));
        } else {
            return true;
        }
    }
    return false;
}

// A new entry in the table, from the spares when there is one.
RunningRoutine& Admit(RoutineHandle handle) {
    Runner& runner = GetRunner();
    if (!runner.spare.empty()) {
        RoutineTable::node_type node = std::move(runner.spare.back());
        runner.spare.pop_back();
        node.key() = handle.id;
        auto added = runner.routines.insert(std::move(node));
        if (added.inserted) return added.position->second;
        // The id has an entry already, which is used afresh below; the spare goes back.
        runner.spare.push_back(std::move(added.node));
    }
    RunningRoutine& running = runner.routines[handle.id] = {};
    running.stack.reserve(kNestingRoom);
    return running;
}

// Gives back who waited for it.
std::vector<RoutineHandle> Discard(RunningRoutine& routine) {
    // Out of the table first: the destructors of its locals may start and stop others.
    RoutineTable::node_type node = GetRunner().routines.extract(routine.handle.id);
    while (!routine.stack.empty()) routine.stack.pop_back();
    std::vector<RoutineHandle> waiters = std::exchange(routine.waiters, {});
    if (node) {
        routine = {.stack = std::move(routine.stack)};
        GetRunner().spare.push_back(std::move(node));
    }
    return waiters;
}

bool IsConditionPending(RunningRoutine& routine) {
    const auto* until = std::get_if<WaitUntil>(&routine.stack.back().Current());
    bool pending = false;
    if (until) RunGuarded([&] { pending = !until->isOver(); });
    return pending;
}

}  // namespace

bool RoutineHandle::IsRunning() const { return FindRunning(*this) != nullptr; }

RoutineHandle RoutineRunner::Start(Behaviour& owner, std::string_view name, Routine routine) {
    if (!routine) Fail("{} was given no routine to start", owner.ToString());
    const RoutineHandle handle = routine.Handle();
    RunningRoutine& running = Admit(handle);
    running.handle = handle;
    running.name = name;
    running.owner = &owner;
    running.stack.push_back(std::move(routine));
    owner.mRoutines.push_back(&running);
    Step(running);
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    RunningRoutine* routine = FindRunning(handle);
    if (!routine) return;
    Disown(*routine);
    for (const RoutineHandle waiter : std::exchange(routine->waiters, {})) WaitForNextFrame(waiter);
    if (!routine->stepping) Discard(*routine);
}

void RoutineRunner::Resume(Phase phase) {
    // Those that begin to wait meanwhile queue up behind `count`, for the next time.
    std::vector<Waiting>& queue = QueueOf(phase);
    const size_t count = queue.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const Waiting waiting = queue[i];
        if (Time::FrameCount() < waiting.firstFrame || Time::Now() < waiting.deadline) {
            queue[kept++] = waiting;
        } else if (RunningRoutine* routine = FindRunning(waiting.handle)) {
            if (IsConditionPending(*routine)) {
                queue[kept++] = waiting;
            } else {
                Step(*routine);
            }
        }
    }
    queue.erase(queue.begin() + static_cast<ptrdiff_t>(kept), queue.begin() + static_cast<ptrdiff_t>(count));
}

void RoutineRunner::Step(RunningRoutine& routine) {
    bool waits = false;
    routine.stepping = true;
    RunGuarded([&] { waits = RunToNextWait(routine); });
    routine.stepping = false;
    if (waits && routine.owner) return Enqueue(routine.handle, routine.stack.back().Current());

    Disown(routine);
    for (const RoutineHandle handle : Discard(routine)) {
        if (RunningRoutine* waiter = FindRunning(handle)) Step(*waiter);
    }
}

void RoutineRunner::Disown(RunningRoutine& routine) {
    if (Behaviour* owner = std::exchange(routine.owner, nullptr)) std::erase(owner->mRoutines, &routine);
}

}  // namespace veldrane
