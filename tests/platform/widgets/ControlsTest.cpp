/*
 * Feeds touches, mouse and keys into scenes built from JSON templates and checks which events
 * reach which object, and in what order. Area makes a touchable object, Feed and Tap send input
 * and run frames so that it is handled, and EventDiary writes each event it gets into one shared
 * string. Notes hands that string over and empties it, so a comparison covers just what happened
 * since the last call. Later tests use the same path to drive buttons, toggles, sliders and input
 * fields.
 */
#include "WidgetScene.h"
#include "platform/input/Input.h"
#include "platform/render/Collider.h"
#include "platform/widgets/controls/Button.h"
#include "platform/widgets/controls/EventCamera.h"
#include "platform/widgets/controls/EventListener.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/text/Label.h"

namespace veldrane::test {
namespace {

// Notes each event of its object as "name:event".
class EventDiary final : public Behaviour, public UiEventHandler {
public:
    // Shared by all diaries, so one string shows the order of events across objects. Whatever a
    // test leaves here would turn up in the next call of Notes.
    static inline std::string notes;

    // Registering Note by name lets a template use it as the method a button calls.
    static void Describe(Type<EventDiary>& type) { type.Base<Behaviour>().Method("Note", &EventDiary::Note); }
    void Note(const std::string& event) { notes += Name() + ":" + event + " "; }

    void OnSelect(bool selected) override { Note(selected ? "select" : "deselect"); }
    void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
    void OnHover(bool over) override { Note(over ? "enter" : "leave"); }
    void OnTooltip(bool show) override { Note(show ? "tip" : "untip"); }
    void OnScroll(float) override { Note("scroll"); }
    void OnClick() override { Note("click"); }
    void OnDoubleClick() override { Note("double"); }
    void OnDragStart() override { Note("start"); }
    void OnDrag(Vec2 delta) override { Note(fmt::format("drag{}", delta.x)); }
    void OnDragEnd() override { Note("end"); }
    void OnDragOver(GameObject*) override { Note("over"); }
    void OnDragOut(GameObject*) override { Note("out"); }
    void OnDrop(GameObject* dragged) override { Note("drop" + dragged->Name()); }
};

const RegisteredType<EventDiary> kEventDiaryType;

// A touch area of 100 by 100 on the x axis.
std::string Area(std::string_view name, int x, std::string_view more = R"("EventDiary": {})", int depth = 0) {
    // Doubled braces are literal ones to fmt. The text in more follows a comma inside
    // "components", so it must hold at least one member and no outer braces.
    return fmt::format(R"({{"name": "{}", "position": [{}, 0],
        "components": {{"Widget": {{"resizeCollider": true, "depth": {}}}, {}}}}})",
                       name, x, depth, more);
}

class Controls : public WidgetScene {
protected:
    // Positions count from the middle of a screen of 720 by 1280, so an area at 0 is hit from -50
    // to 50.
    static Vec2 At(float x) { return {360 + x, 640}; }
    static void Feed(void (*phase)(int, Vec2), float x) {
        phase(0, At(x));
        RunFrames();
    }
    static void Tap(float x) {
        Feed(InputFeed::TouchDown, x);
        Feed(InputFeed::TouchUp, x);
    }
    static std::string Notes() { return std::exchange(EventDiary::notes, {}); }
    static std::string HitAt(float x) {
        const Ref<GameObject> object = EventCamera::HitTest(At(x)).object;
        return object ? object->Name() : "";
    }
};

TEST_F(Controls, ATapSelectsAndClicksAndOneOnNothingDeselects) {
    Build(Area("A", 0));
    Tap(10);
    EXPECT_EQ(Notes(), "A:select A:press A:release A:click ");
    EXPECT_EQ(EventCamera::CurrentTouch(), nullptr);
    // A is already selected, so there is no second select, and the tap follows soon enough to
    // count as a double click.
    Tap(10);
    EXPECT_EQ(Notes(), "A:press A:release A:click A:double ");

    Feed(InputFeed::TouchDown, 10);
    InputFeed::TouchCancel(0);
    RunFrames();
    EXPECT_EQ(Notes(), "A:press A:release ");

    Feed(InputFeed::TouchDown, 200);
    EXPECT_EQ(Notes(), "A:deselect ");
    EXPECT_EQ(EventCamera::SelectedObject(), nullptr);
}

TEST_F(Controls, ADragEndsBeforeTheReleaseEvenWithoutItsCollider) {
    Build(Area("A", 0) + "," + Area("B", 200));
    Feed(InputFeed::TouchDown, 0);
    Feed(InputFeed::TouchMove, 5);
    Feed(InputFeed::TouchMove, 20);
    Get<BoxCollider>("A").SetEnabled(false);
    Feed(InputFeed::TouchMove, 200);
    Feed(InputFeed::TouchUp, 200);
    // The move to 5 starts no drag, and the first delta then counts all 20 from the press. With
    // its collider off, A still gets its out, end and release, and B is left before it receives
    // the drop.
    EXPECT_EQ(Notes(), "A:select A:press A:start A:drag20 A:out B:over A:drag180 B:out A:end A:release B:dropA ");
}

TEST_F(Controls, TheClickRuleDecidesAfterADrag) {
    Build(Area("A", 0));
    const std::tuple<ClickRule, float, bool> cases[] = {{ClickRule::Always, 40, true},
                                                        {ClickRule::ByDistance, 40, false},
                                                        {ClickRule::ByDistance, 15, true},
                                                        {ClickRule::None, 15, false}};
    for (const auto& [rule, distance, clicks] : cases) {
        // The rule is set from within the drag, so each case needs a move long enough to start
        // one. At 15 a drag has begun, yet ByDistance still clicks.
        EventListener::Get(Node("A")).onDrag = [rule](GameObject&, Vec2) {
            EventCamera::CurrentTouch()->clickRule = rule;
        };
        Feed(InputFeed::TouchDown, 0);
        Feed(InputFeed::TouchMove, distance);
        Feed(InputFeed::TouchUp, distance);
        EXPECT_EQ(Notes().find("click") != std::string::npos, clicks) << distance;
    }
}

TEST_F(Controls, AMovingFingerAllocatesNothing) {
    Build(Area("A", 0, R"("EventListener": {})") +
          R"(, {"name": "L", "components": {"Label": {"font": "font", "text": "7"}}})");
    Feed(InputFeed::TouchDown, 0);
    Feed(InputFeed::TouchMove, 20);
    // Counting starts once the press and the start of the drag are over. A carries no EventDiary,
    // because building its notes would allocate.
    const size_t allocations = AllocationCount();
    for (const float x : {30.0f, 90.0f, 10.0f}) Feed(InputFeed::TouchMove, x);
    EXPECT_EQ(AllocationCount(), allocations);
}

TEST_F(Controls, TheMouseHoversScrollsAndClicks) {
    Build(Area("A", 0));
    InputFeed::MouseMove(At(0));
    InputFeed::Wheel(1);
    RunSeconds(1.2f);
    EXPECT_TRUE(EventCamera::IsHighlighted(Node("A")));
    // Both changes arrive before a frame runs, and the click must not be lost.
    InputFeed::MouseButton(0, true);
    InputFeed::MouseButton(0, false);
    RunFrames(2);
    InputFeed::MouseMove(At(300));
    RunFrames();
    EXPECT_EQ(Notes(), "A:enter A:scroll A:tip A:untip A:select A:press A:release A:click A:leave ");
}

TEST_F(Controls, TheTopmostVisibleAreaIsHit) {
    Build(Area("High", 0, R"("EventDiary": {})", 2) + "," + Area("Low", 20) + R"(, {"name": "P", "components":
        {"Panel": {"depth": 1, "clipping": "Soft", "clipRegion": [-40, 0, 40, 40]}}, "children": [)" +
          Area("Clipped", 0, R"("EventDiary": {})", -5) + "]}");
    // High has the greater widget depth, 2 against -5, but Clipped sits in a panel of depth 1, and
    // the panel decides first. Its clip region spans -60 to -20, so at 0 it is out of reach and
    // High wins over Low.
    EXPECT_EQ(HitAt(-30), "Clipped");
    EXPECT_EQ(HitAt(0), "High");
    Get("High").SetAlpha(0.008f);
    EXPECT_EQ(HitAt(0), "High");
    Get("High").SetAlpha(0);
    EXPECT_EQ(HitAt(0), "Low");
    // High is invisible by now and Low begins at -30, so at -40 only Clipped could be hit, and its
    // panel has moved far along z.
    Node("P").GetTransform().SetLocalPosition({0, 0, 640 * 11});
    EXPECT_EQ(HitAt(-40), "");
}

TEST_F(Controls, AHandlerMayReplaceItselfOrDestroyItsObject) {
    Build(Area("A", 0, R"("EventListener": {}, "EventDiary": {})"));
    // The handler reads its captured text after replacing itself, so the running closure must stay
    // alive until it returns. Forty characters are too many for the string's inner buffer, and the
    // last one is the "x" in the notes, which overwrites the events before the click.
    EventListener::Get(Node("A")).onClick = [text = std::string(40, 'x')](GameObject& object) {
        EventListener::Get(object).onClick = [](GameObject& doomed) { DestroyNow(&doomed); };
        EventDiary::notes = text.substr(39);
    };
    Tap(0);
    EXPECT_EQ(Notes(), "xA:click ");
    Tap(0);
    EXPECT_EQ(Notes(), "A:press A:release ");
}

// A press belongs to what it lands on, however soon and near it comes after a click; but the second press of a double
// click on an object that its first click took away is that object's, close to where it was, and reaches nothing.
TEST_F(Controls, APressBelongsToWhatItLandsOnOrToTheObjectThatADoubleClickTookAway) {
    Build(Area("A", 0, R"("EventListener": {}, "EventDiary": {})"));
    const struct {
        float x, seconds;
        std::string_view notes;
        bool isOnObject;
    } cases[] = {
        {10, 0, "A:press A:release A:click A:double ", true},
        {10, 0.3f, "A:press A:release A:click A:double ", true},
        {10, 0.4f, "A:press A:release A:click ", true},
        // Beside the object that stays, well inside the slack of a double click.
        {70, 0, "A:deselect ", false},
    };
    for (const auto& [x, seconds, notes, isOnObject] : cases) {
        Tap(45);
        RunSeconds(seconds);
        Notes();
        Tap(x);
        EXPECT_EQ(Notes(), notes) << x << " " << seconds;
        EXPECT_EQ(EventCamera::LastPress().isOnObject, isOnObject) << x << " " << seconds;
        // Without this pause, the last tap of one round and the first of the next could form a
        // double click.
        RunSeconds(1);
    }

    EventListener::Get(Node("A")).onClick = [](GameObject& object) { object.SetActive(false); };
    // The click was at 45, so these presses land 25 and 35 away. Only the nearer still belongs to
    // the object that the click hid.
    for (const auto& [x, isOnObject] : {std::pair{70.f, true}, std::pair{80.f, false}}) {
        Node("A").SetActive(true);
        Tap(45);
        Feed(InputFeed::TouchDown, x);
        EXPECT_EQ(EventCamera::LastPress().isOnObject, isOnObject) << x;
        EXPECT_FALSE(EventCamera::LastPress().object);
        Feed(InputFeed::TouchUp, x);
        RunSeconds(1);
    }
}

TEST_F(Controls, AButtonCallsTheMethodThatItsTemplateNames) {
    Build(Area("A", 0, R"("Button": {"onClick": [{"target": "B", "method": "Note", "argument": "hello"}]})") + "," +
          Area("B", 200) + "," + Area("C", -200, R"("Button": {"onClick": [{"target": "B", "method": "Nope"}]})"));
    Tap(0);
    Get<Button>("A").SetInteractable(false);
    Tap(0);
    // Gives the button time to return to its normal scale after the press.
    RunSeconds(0.2f);
    EXPECT_EQ(Notes(), "B:hello ");
    EXPECT_EQ(Node("A").GetTransform().LocalScale(), Vec3(1));
    EXPECT_THROW(Get<Button>("C").Validate(), ClientException);
}

TEST_F(Controls, AtMostOneToggleOfAGroupIsOn) {
    Build(Area("A", 0, R"("Toggle": {"group": 9})") + "," + Area("B", 200, R"("Toggle": {"group": 9})"));
    EXPECT_EQ(Toggle::ActiveInGroup(9), nullptr);
    Tap(0);
    Tap(200);
    // Tapping the toggle that is on leaves it on.
    Tap(200);
    EXPECT_EQ(Toggle::ActiveInGroup(9), &Get<Toggle>("B"));
    EXPECT_FALSE(Get<Toggle>("A").Value());
}

TEST_F(Controls, ASliderFollowsTheFingerAndClamps) {
    Build(Area("A", 100, R"("Slider": {"foreground": "A", "value": 0})"));
    Slider& slider = Get<Slider>("A");
    int changes = 0;
    slider.onChange.Add(slider, [&] { ++changes; });
    // The slider spans 50 to 150, so 75 gives 0.25. The move to 300 clamps to 1, and so does 1.5
    // below, which changes nothing and leaves the count at 2.
    Feed(InputFeed::TouchDown, 75);
    EXPECT_NEAR(Get("A").DrawRegion().z, 0.25f, 1e-4f);
    Feed(InputFeed::TouchMove, 300);
    slider.SetValue(1.5f);
    EXPECT_EQ(slider.Value(), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, AnInputFieldEditsWholeCharactersWhileSelected) {
    Build(Area("A", 0, R"("InputField": {"label": "L", "defaultText": "Name", "characterLimit": 3})") +
          R"(, {"name": "L", "components": {"Label": {"font": "font"}}})");
    const auto type = [](std::string_view text, std::initializer_list<Key> keys = {}) {
        InputFeed::Text(text);
        RunFrames();
        for (const Key key : keys) {
            InputFeed::KeyPress(key);
            RunFrames(2);
        }
    };
    type("no");
    EXPECT_EQ(Get<Label>("L").Text(), "Name");
    Tap(0);
    // The limit cuts this to "a泡泡". Left steps back over one whole character and Backspace removes
    // the one before it, leaving "a泡" with the caret after "a".
    type("a泡泡bc", {Key::Left, Key::Backspace});
    // Return ends the editing, so the Backspace that follows must not touch the text.
    type("é", {Key::Return});
    type("", {Key::Backspace});
    EXPECT_EQ(Get<InputField>("A").Value(), "aé泡");
    EXPECT_EQ(Get<Label>("L").Text(), "aé泡");
    EXPECT_EQ(Get<Label>("L").Alpha(), 1);
}

}  // namespace
}  // namespace veldrane::test
