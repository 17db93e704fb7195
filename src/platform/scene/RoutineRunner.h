// Owns the started routines and resumes each when its wait is over, in the order they began to wait. For Behaviour
// and the frame loop only.
#pragma once

#include "platform/scene/Routine.h"

#include <string_view>
#include <vector>

namespace veldrane {

class Behaviour;

struct RunningRoutine {
    RoutineHandle handle;
    std::string_view name;
    // Null once the routine has been stopped.
    Behaviour* owner = nullptr;
    // The started routine, then those nested in it.
    std::vector<Routine> stack;
    std::vector<RoutineHandle> waiters;
    bool stepping = false;
};

class RoutineRunner {
public:
    enum class Phase { Frame, FixedStep, EndOfFrame };

    static RoutineHandle Start(Behaviour& owner, std::string_view name, Routine routine);
    static void Stop(RoutineHandle handle);
    static void Resume(Phase phase);

private:
    static void Step(RunningRoutine& routine);
    static void Disown(RunningRoutine& routine);
};

}  // namespace veldrane
