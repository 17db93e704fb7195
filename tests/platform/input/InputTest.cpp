/*
 * Feeds raw input between frames and checks what each following frame reports. InputFeed takes the
 * events in order, and Input shows the state of the current frame, which changes as RunFrames
 * advances. Events that would give one finger or button two changes in a frame are spread over
 * later frames, so nothing short is lost and order is kept.
 */
#include "platform/input/Input.h"
#include "support/Engine.h"

namespace veldrane::test {
namespace {

// The next frame's touches, as finger, first letter of the phase, and x; an L marks a begin that had to wait.
std::string NextTouches() {
    RunFrames();
    std::string text;
    for (const Touch& touch : Input::Touches()) {
        // The letter is picked by the phase's number, so the string has to follow the order of the
        // enum. "0B20L " is finger 0 beginning late at x 20.
        text += fmt::format("{}{}{}{} ", touch.fingerId, "BMSEC"[static_cast<int>(touch.phase)], touch.position.x,
                            touch.isLate ? "L" : "");
    }
    return text;
}

TEST(Input, AFingerHasOnePhaseAFrame) {
    InputFeed::TouchDown(1, {5, 0});
    // Two whole taps arrive before one frame. Their four events take four frames, 10, 11, 20 and
    // 21, while finger 1 stays put.
    for (const float x : {10, 20}) {
        InputFeed::TouchDown(0, {x, 0});
        InputFeed::TouchUp(0, {x + 1, 0});
    }
    for (const char* expected : {"1B5 0B10 ", "1S5 0E11 ", "1S5 0B20L ", "1S5 0E21 ", "1S5 "}) {
        EXPECT_EQ(NextTouches(), expected);
    }
    InputFeed::TouchMove(1, {6, 0});
    InputFeed::TouchMove(1, {9, 0});
    // A release of a finger that is not down leaves no trace.
    InputFeed::TouchUp(7, {0, 0});
    // The two moves merge into one, from 5 to 9, which makes the delta 4.
    EXPECT_EQ(NextTouches(), "1M9 ");
    EXPECT_EQ(Input::Touches()[0].delta.x, 4);
    InputFeed::ReleaseAll();
    EXPECT_EQ(NextTouches(), "1C9 ");
    EXPECT_EQ(NextTouches(), "");
}

TEST(Input, ClicksAndKeysShorterThanAFrameAreNotLost) {
    InputFeed::MouseMove({3, 4});
    InputFeed::MouseButton(0, true);
    InputFeed::MouseButton(0, false);
    InputFeed::MouseMove({50, 50});
    InputFeed::KeyPress(*KeyByName("escape"));
    InputFeed::KeyChange(*KeyByName("7"), true);
    InputFeed::Text("é\n");
    RunFrames();
    EXPECT_TRUE(Input::MouseDown(0) && Input::KeyDown(Key::Escape) && Input::KeyDown(Key::Digit7));
    EXPECT_EQ(Input::TypedText(), "é");
    EXPECT_TRUE(Input::Touches().empty());

    // A second press of a key already held is a repeat: it counts as typed, not as down.
    InputFeed::KeyChange(Key::Digit7, true);
    RunFrames();
    EXPECT_TRUE(Input::MouseUp(0) && Input::KeyHeld(Key::Digit7) && Input::KeyTyped(Key::Digit7));
    EXPECT_FALSE(Input::MouseHeld(0) || Input::KeyDown(Key::Escape) || Input::KeyDown(Key::Digit7));
    // The move to (50, 50) came after the release, so the frame that shows the release is still at
    // the old place.
    EXPECT_EQ(Input::MousePosition(), Vec2(3, 4));
    EXPECT_EQ(Input::TypedText(), "");
}

// A press that waits for the release before it is late in the frame that it shows in, and only in that one.
TEST(Input, APressThatWaitsForItsReleaseIsLate) {
    InputFeed::MouseButton(0, true);
    RunFrames();
    EXPECT_TRUE(Input::MouseDown(0) && !Input::MouseDownLate(0));
    InputFeed::MouseButton(0, false);
    InputFeed::MouseMove({40, 0});
    InputFeed::MouseButton(0, true);
    // The release takes this frame, so the press fed with it has to wait for the next.
    RunFrames();
    EXPECT_TRUE(Input::MouseUp(0) && !Input::MouseDownLate(0));
    RunFrames();
    EXPECT_TRUE(Input::MouseDown(0) && Input::MouseDownLate(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(40, 0));
    InputFeed::MouseButton(0, false);
    RunFrames();
    InputFeed::MouseButton(0, true);
    RunFrames();
    // This release had a frame to itself before the press came, so the press is not late.
    EXPECT_TRUE(Input::MouseDown(0) && !Input::MouseDownLate(0));
    InputFeed::MouseButton(0, false);
    RunFrames();
}

}  // namespace
}  // namespace veldrane::test
