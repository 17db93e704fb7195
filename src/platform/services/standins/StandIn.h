// What the desktop stand-ins of the phone's services share: a record of the calls they took, and late answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace veldrane {

class StandIn {
public:
    // The calls to all stand-ins since the last time, oldest first, each as "Name(argument, argument)". Only the
    // latest few hundred are kept.
    static std::vector<std::string> TakeCalls();

protected:
    static void Record(std::string_view name, const std::vector<std::string>& arguments = {});
    // At the start of a later frame, once the delay of the settings has passed; in the order of asking.
    static void AnswerLater(std::function<void()> answer);
    // The same after that many seconds, 0 for the next frame.
    static void AnswerAfter(float seconds, std::function<void()> answer);
};

}  // namespace veldrane
