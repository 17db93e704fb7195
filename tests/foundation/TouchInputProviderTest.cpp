/*
 * Feeds touches and mouse buttons to the provider frame by frame and checks which handlers hear of
 * them, and in what order. Each Handler registers itself when made and writes its calls to one
 * shared trace, while its action lets a test unregister, add or destroy a handler, or throw, in
 * the middle of a walk. TouchControl is tested apart, by direct calls.
 */
#include "foundation/touch/TouchControl.h"
#include "foundation/touch/TouchInputProvider.h"
#include "platform/input/Input.h"
#include "support/Engine.h"

namespace veldrane {
namespace {

using Provider = TouchInputProvider;

// Notes each call as its name and '+' (begin), '~' (move) or '-' (end).
struct Handler final : ITouchEvent {
    Handler(char handlerName, std::string& sharedTrace) : name(handlerName), trace(sharedTrace) {
        Provider::RegisterTouch(this);
    }
    bool OnTouchBegin(int, Vec2) override {
        Note('+');
        return takes;
    }
    void OnTouchMove(int, Vec2) override { Note('~'); }
    void OnTouchEnd(int, Vec2) override { Note('-'); }
    void Note(char call) {
        trace += {name, call};
        // The call is in the trace before the action runs, so a call that unregisters its handler
        // or throws still shows.
        if (call == actOn) action();
    }

    char name;
    std::string& trace;
    bool takes = true;
    char actOn = 0;
    std::function<void()> action;
};

class TouchInputProviderTest : public testing::Test {
protected:
    void SetUp() override {
        // The handlers are members of the fixture and so register before Init runs; the tests rely
        // on Init keeping them.
        Provider::Init();
        test::RunFrames();
    }
    void Gesture() {
        InputFeed::TouchDown(1, {});
        test::RunFrames(2);
        InputFeed::TouchUp(1, {});
        test::RunFrames(3);
    }

    std::string trace;
    Handler a{'a', trace}, b{'b', trace}, c{'c', trace};
};

TEST_F(TouchInputProviderTest, EveryTakerFollowsAFingerOrAButton) {
    a.takes = false;
    Gesture();
    EXPECT_EQ(std::exchange(trace, {}), "a+b+c+b~c~b-c-");

    InputFeed::MouseButton(0, true);
    test::RunFrames(3);
    InputFeed::MouseButton(0, false);
    test::RunFrames(3);
    // Three frames with the button down give one begin and two moves, though the pointer stays
    // where it is.
    EXPECT_EQ(trace, "a+b+c+b~c~b~c~b-c-");
}

TEST_F(TouchInputProviderTest, UnregisteringInACallbackSkipsNobodyElse) {
    a.actOn = '+';
    a.action = [this] { Provider::UnregisterTouch(&a); };
    b.actOn = '~';
    b.action = [this] { Provider::UnregisterTouch(&b); };
    Gesture();
    EXPECT_EQ(trace, "a+b+c+b~c~c-");
}

TEST_F(TouchInputProviderTest, AHandlerMayComeAndGoDuringAWalk) {
    std::unique_ptr<Handler> late;
    a.actOn = '+';
    a.action = [&] { late = std::make_unique<Handler>('d', trace); };
    c.actOn = '~';
    c.action = [&] { late.reset(); };
    Gesture();
    // d joins during the walk for the begin and is reached by that same walk; c destroys it before
    // its turn to move.
    EXPECT_EQ(trace, "a+b+c+d+a~b~c~a-b-c-");
}

TEST_F(TouchInputProviderTest, AnExceptionDropsOnlyThatFramesInput) {
    test::EngineLogCapture log;
    b.actOn = '~';
    b.action = [] { Fail("boom"); };
    Gesture();
    // c misses its move, as b threw before it in the walk, yet the end still reaches all three in
    // a later frame.
    EXPECT_EQ(trace, "a+b+c+a~b~a-b-c-");
    EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("boom")));
}

TEST(TouchControl, HoldsOneFingerThatBeganInside) {
    TouchControl control;
    control.mTouchBoard = {0, 0, 10, 10};
    // x = 10 lies on the far edge of the board, which counts as outside.
    EXPECT_FALSE(control.OnTouchBegin(0, {10, 5}));
    EXPECT_TRUE(control.OnTouchBegin(1, {5, 5}));
    // Finger 0 was refused, so its end must not release the control that finger 1 holds.
    control.OnTouchEnd(0, {});
    EXPECT_FALSE(control.OnTouchBegin(2, {5, 5}));
    control.OnTouchEnd(1, {});
    EXPECT_TRUE(control.OnTouchBegin(2, {5, 5}));
}

}  // namespace
}  // namespace veldrane
