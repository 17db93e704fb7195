/*
 * Runs routines so that an exception in a step is logged instead of thrown on. Both wrappers step
 * through StepGuarded; BoostCoroutine also keeps a stack of nested routines and steps the
 * innermost, while UpdateCoroutine steps a slot without a guard.
 */
#include "foundation/CoroutineTool.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/SharedList.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {
namespace {

enum class StepResult { Yielded, Ended, Failed };

StepResult StepGuarded(Routine& routine, std::string_view errorFormat, std::string_view name) {
    try {
        // An empty routine counts as a failure, so yielding one ends a whole boosted chain.
        if (!routine) Fail("there is no routine to run");
        return routine.Step() ? StepResult::Yielded : StepResult::Ended;
    } catch (const std::exception& exception) {
        FWDebugUtil::LogError(errorFormat, name, ExceptionText(exception));
        return StepResult::Failed;
    }
}

// The routines of a chain, the running one last. They end innermost first, since an inner routine may point at the
// locals of an outer one.
class Chain {
public:
    ~Chain() {
        while (!IsEmpty()) Pop();
    }

    bool IsEmpty() const { return mRoutines.size == 0; }
    Routine& Running() { return mRoutines.buffer[mRoutines.size - 1]; }
    void Push(Routine routine) { mRoutines.Add(std::move(routine)); }
    void Pop() { mRoutines.RemoveAt(mRoutines.size - 1); }

private:
    SharedList<Routine> mRoutines;
};

}  // namespace

Routine CoroutineTool::BoostCoroutine(std::string name, Routine fn) {
    Chain chain;
    chain.Push(std::move(fn));
    while (!chain.IsEmpty()) {
        const StepResult result = StepGuarded(chain.Running(), "BoostCoroutine {0} Error : {1}", name);
        // The chain's destructor then ends the routines that are left.
        if (result == StepResult::Failed) co_return;
        if (result == StepResult::Ended) {
            // No yield here: the outer routine goes on in the same step. If A yields B and B
            // yields one wait, the caller sees only that wait before A resumes.
            chain.Pop();
        } else if (Routine* inner = std::get_if<Routine>(&chain.Running().Current())) {
            chain.Push(std::move(*inner));
        } else {
            co_yield std::move(chain.Running().Current());
        }
    }
}

Routine CoroutineTool::SafeCoroutine(std::string name, Routine fn) {
    while (StepGuarded(fn, "SafeCoroutine {0} Error : {1}", name) == StepResult::Yielded) {
        // A routine that `fn` yields is handed on without being run, so its own exceptions are not
        // caught here.
        co_yield std::move(fn.Current());
    }
}

void CoroutineTool::UpdateCoroutine(Routine& slot) {
    if (slot && !slot.Step()) slot = {};
}

void CoroutineToolX::X_StartBoostCoroutine(Behaviour& component, std::string_view name, Routine fn) {
    // The name is copied because the chain can outlive the view.
    component.StartRoutine(CoroutineTool::BoostCoroutine(std::string(name), std::move(fn)));
}

}  // namespace veldrane
