/*
 * Follows nested coroutines through a trace string, which shows in which order they start, resume
 * and are destroyed, and in which frame. Start runs a routine on the fixture's host object,
 * RunFrames moves it on, and LogCapture holds the errors that failures leave.
 */
#include "foundation/CoroutineTool.h"
#include "platform/core/ScopeExit.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

namespace veldrane {
namespace {

using namespace testing;

struct Host final : Behaviour {
    static void Describe(Type<Host>& type) { type.Base<Behaviour>(); }
};

// Notes "(" on the way in, "." when it goes on after what it yielded, and its depth when it is gone.
Routine Nest(std::string* trace, int depth, std::function<void()> innermost) {
    // Runs when the coroutine is destroyed, whether it finished or threw, so a depth without a "."
    // before it marks a routine that was cut off.
    const ScopeExit gone([=] { *trace += std::to_string(depth); });
    *trace += '(';
    if (depth > 0) {
        co_yield Nest(trace, depth - 1, innermost);
    } else {
        co_yield kNextFrame;
        innermost();
    }
    *trace += '.';
}

class CoroutineToolTest : public Test {
protected:
    void Start(Routine routine) { CoroutineToolX::X_StartBoostCoroutine(*host, "CoTest", std::move(routine)); }

    Ref<Host> host = GameObject::Create("Host").AddComponent<Host>();
    test::LogCapture log;
    std::string trace;
};

TEST_F(CoroutineToolTest, AChainLosesNoFrameOnNesting) {
    Start(Nest(&trace, 2, [] {}));
    // All three levels start inside Start itself. After one wait the innermost ends and both
    // parents go on in that same frame.
    EXPECT_EQ(trace, "(((");
    test::RunFrames();
    EXPECT_EQ(trace, "(((.0.1.2");
}

TEST_F(CoroutineToolTest, AnExceptionEndsTheWholeChainInnermostFirst) {
    Start(Nest(&trace, 2, [] { Fail("boom"); }));
    test::RunFrames(2);
    EXPECT_EQ(trace, "(((012");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("BoostCoroutine CoTest Error : "), HasSubstr("boom"))));

    // An empty routine is reported as an error and does not throw.
    Start(Routine());
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));
}

TEST_F(CoroutineToolTest, AStepMayDestroyItsOwner) {
    Start(Nest(&trace, 1, [this] { DestroyNow(&host->GetGameObject()); }));
    test::RunFrames(2);
    EXPECT_THAT(trace, StartsWith("((.0"));
    // What comes between is left open: the outer routine may or may not resume before it is
    // destroyed.
    EXPECT_THAT(trace, EndsWith("1"));
}

Routine AroundAFailure(std::string* trace) {
    co_yield CoroutineTool::SafeCoroutine("Inner", Nest(trace, 0, [] { Fail("boom"); }));
    *trace += "after";
}

TEST_F(CoroutineToolTest, SafeCoroutineEndsOnlyWhatItWraps) {
    Start(AroundAFailure(&trace));
    test::RunFrames();
    // The failure is logged under the wrapper's name, and the outer routine goes on in the same
    // frame.
    EXPECT_EQ(trace, "(0after");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("SafeCoroutine Inner Error : ")));
}

}  // namespace
}  // namespace veldrane
