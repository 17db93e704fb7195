/*
 * Drives the lucky spin popup through its Lua functions, as a script would, and checks what the
 * player sees, hears and is handed. The fixture supplies pictures, shapes and sounds, and
 * BuildPopup then puts together a wheel of eight segments and publishes it to Lua as "spin". A
 * round runs in a fixed order: enter, stop, landing, claim, and then one more spin or the close.
 * The segment is fixed at the stop, so the tests read it from ForceReward and derive the expected
 * angle, texts and events from the two tables kIds and kCounts.
 */
#include "config/records/MBRecords.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/text/Label.h"
#include "screens/luckyspin/LuckySpinPopupHandler.h"
#include "services/AudioSourceMgr.h"
#include "support/LuaHost.h"
#include "ui/UiScene.h"
#include "ui/textures/WdgtLazyTexture.h"

#include <sstream>

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::StartsWith;

constexpr std::array kPictures{"addons/textures/STORE-02", "addons/textures/STORE-03", "addons/textures/STORE-04",
                               "addons/textures/STORE-05", "addons/textures/STORE-06", "addons/textures/ICON-GOLD",
                               "png/BBL-ITEM-ROCKET",      "png/BBL-ITEM-BOMB",        "png/BBL-ITEM-RAINBOW"};
constexpr std::array kShapes{"addons/pembas/BubbleGold", "addons/pembas/RocketShape", "addons/pembas/BombShape",
                             "addons/pembas/RainbowShape"};

// Segment k of the wheel: the id and the count that the hand-out reports.
constexpr std::array<std::string_view, 8> kIds{"Coin", "Rocket", "Coin", "Bomb", "Coin", "Rainbow", "Coin", "Coin"};
// Runs parallel to kIds: segment 0 is 50 coins and segment 1 a single Rocket. A change to either
// table has to keep the two in step.
constexpr std::array kCounts{50, 1, 25, 1, 15, 1, 10, 5};

// Owns the Lua host, the event capture and the list of played sounds. The constructor only
// registers content, so a test has to call BuildPopup before it uses Popup or a node path.
class LuckySpinTest : public UiScene {
protected:
    LuckySpinTest() {
        for (const char* picture : kPictures) mContent.Texture(picture, 40, 40);
        for (const char* shape : kShapes) mContent.Template(shape, R"({"components": {}})");
        // A tenth of a second of silence in 16-bit mono at 8,000 samples a second, for each of the three sounds.
        using namespace std::string_literals;
        // The s suffix makes the header a std::string of its full length. As a plain C string it
        // would end at its first zero byte. The data is 800 samples of two bytes, hence the 1600
        // zeros.
        const std::string wav =
            "RIFF\x64\x06\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0"
            "data\x40\x06\0\0"s +
            std::string(1600, '\0');
        // Each sound needs both a record that maps its id to a path and an embedded file under
        // that path.
        for (const auto& [id, name] : {std::pair{703, "spin"}, {701, "reward"}, {516, "fly"}}) {
            mb_data_sound_list record;
            record.id = id;
            record.path = name;
            mb_data_sound_list::GetView().Merge(record);
            mContent.Embedded(fmt::format("Sounds/{}", name), ".wav", wav);
        }
        // The hook is static and captures this fixture, so the destructor has to clear it.
        // Otherwise a later sound would write into a destroyed list.
        AudioSourceMgr::onSoundPlayed = [this](int id) { mSounds.push_back(id); };
    }
    ~LuckySpinTest() override { AudioSourceMgr::onSoundPlayed = nullptr; }

    // The popup with every reference set, or a bare one.
    void BuildPopup(bool bare = false) {
        // The items are spread 45 degrees apart, from 0 for coinItem-1 to 315 for coinItem-8.
        // Segment k is therefore coinItem-(k + 1) and sits at 45 * k.
        std::string items, lights;
        for (int k = 1; k <= 8; ++k) {
            items += fmt::format(R"({}{{"name": "coinItem-{}", "rotation": [0, 0, {}], "components": {{{}}},
                                     "children": [{{"name": "TEXT", "components": {{"Label": {{}}}}}}]}})",
                                 k == 1 ? "" : ",", k, (k - 1) * 45, Box(30, 30, "#ffffff"));
        }
        for (int k = 1; k <= 17; ++k) {
            lights +=
                fmt::format(R"({}{{"name": "t{}", "components": {{"SpriteWidget": {{}}}}}})", k == 1 ? "" : ",", k);
        }
        // A bare popup has the same children as a full one. Only the handler's references to them
        // are left out.
        const std::string_view references =
            bare ? "" : R"("coinsBoard": "Spin/Coins", "luckyReward": "Spin/Reward", "wheel": "Spin/Wheel",
                "wheelCircle": "Spin/Wheel/Circle", "lightAni": "Spin/Lights", "probeAni": "Spin/Probe",
                "TopItem": "Spin/Top", "claimButton": "Spin/Claim", "stopButton": "Spin/Stop",
                "closeButton": "Spin/Close", "watchButton": "Spin/Watch")";
        Build(fmt::format(R"({{"name": "Spin", "components": {{"LuckySpinPopupHandler": {{{0}}}}}, "children": [
            {{"name": "Wheel", "components": {{{1}}}, "children": [{{"name": "Circle", "children": [{2}]}}]}},
            {{"name": "Lights", "children": [{3}]}},
            {{"name": "Probe", "position": [0, 260]}},
            {{"name": "Top", "position": [0, 400], "children": [{{"name": "COIN", "components": {{{4}}}}}]}},
            {{"name": "Reward", "position": [0, -300], "children": [
                {{"name": "TEXT", "components": {{"Label": {{}}}}}}, {{"name": "GOLD", "components": {{{4}}}}}]}},
            {{"name": "Coins"}}, {{"name": "Claim"}}, {{"name": "Stop"}}, {{"name": "Close"}}, {{"name": "Watch"}}]}})",
                          references, Box(400, 400, "#3060c0"), items, lights, Box(10, 10, "#ffffff")));
        mLua.Set("spin", Node("Spin").GetGameObject());
        // Runs after the constructor has merged the sound records and embedded their files.
        AudioSourceMgr::Init();
    }

    LuckySpinPopupHandler& Popup() const { return Get<LuckySpinPopupHandler>("Spin"); }
    float WheelAngle() const { return EulerAngles(Node("Spin/Wheel").Rotation()).z; }
    bool Shown(std::string_view path) const { return Node(path).GetGameObject().ActiveSelf(); }
    // The buttons claim, stop, close and watch, and the top icon and the reward panel.
    std::string Visible() const {
        // Lists the active objects in the fixed order of the loop, separated by spaces, so one
        // string comparison also proves that the others are hidden. An empty string means that
        // none of the six is shown.
        std::string shown;
        for (const char* path : {"Claim", "Stop", "Close", "Watch", "Top", "Reward"}) {
            if (Shown(fmt::format("Spin/{}", path))) shown += shown.empty() ? path : fmt::format(" {}", path);
        }
        return shown;
    }
    // Counts the lamps that show LIGHT-02, out of 17.
    int LitLights() const {
        int lit = 0;
        for (int k = 1; k <= 17; ++k)
            lit += Get<SpriteWidget>(fmt::format("Spin/Lights/t{}", k)).SpriteName() == "LIGHT-02";
        return lit;
    }

    // Empties the list as it returns it, so each check sees only the sounds since the previous
    // one.
    std::vector<int> TakeSounds() { return std::exchange(mSounds, {}); }

    LuaHost mLua{{&LuckySpinPopupHandler::Register}};
    EventCapture mEvents;
    std::vector<int> mSounds;
};

TEST(LuckySpinWheel, PicksBySegmentWeightsAndAlwaysTurnsForward) {
    // The weights add up to 32, so r runs from 0 to 31. A segment owns as many values of r as its
    // weight: segments 0 and 1 take 0 to 3, and segment 2 with its weight of 7 takes 4 to 10. The
    // pairs below probe the borders of these ranges.
    constexpr std::array kWeights{2, 2, 7, 3, 7, 5, 3, 3};
    const std::pair<int, int> picks[] = {{0, 0},  {1, 0},  {3, 1},  {4, 2},  {10, 2}, {11, 3}, {13, 3},
                                         {14, 4}, {21, 5}, {25, 5}, {26, 6}, {29, 7}, {31, 7}};
    for (const auto& [r, segment] : picks) {
        EXPECT_EQ(LuckySpinPopupHandler::PickSegment(kWeights, r), segment) << "r = " << r;
    }

    struct Turn {
        float from, to, rotation;
    };
    // The result is one full round plus the way forward to the target. From 90 to 0 the way
    // forward is 270, which gives 630, and from 350 to 10 it is 20, which gives 380.
    for (const auto& [from, to, rotation] :
         {Turn{0, 0, 360}, Turn{0, 90, 450}, Turn{0, 180, 540}, Turn{0, 225, 585}, Turn{90, 0, 630}, Turn{350, 10, 380},
          Turn{10, 350, 700}, Turn{359.9f, 0, 360.1f}}) {
        EXPECT_NEAR(LuckySpinPopupHandler::SpinRotation(from, to), rotation, 1e-3) << from << " to " << to;
    }
}

TEST_F(LuckySpinTest, AFirstChanceSpinLandsOnItsSegmentAndHandsItOut) {
    BuildPopup();
    RunFrames();
    mLua.Run("LuckySpinPopup.ClickEnterPopup(spin)");
    for (int k = 0; k < 8; ++k) {
        const std::string item = fmt::format("Spin/Wheel/Circle/coinItem-{}", k + 1);
        EXPECT_EQ(Get<Label>(item + "/TEXT").Text(), fmt::format("x{}", kCounts[k]));
        // Neither the 40 of the textures nor the 30 of the boxes, so the popup sets this size
        // itself.
        EXPECT_EQ(Get<WdgtLazyTexture>(item).Height(), 64);
    }
    EXPECT_EQ(Get<WdgtLazyTexture>("Spin/Wheel/Circle/coinItem-1").fileUri(), "addons/textures/STORE-06");
    EXPECT_EQ(Get<WdgtLazyTexture>("Spin/Wheel/Circle/coinItem-8").fileUri(), "addons/textures/STORE-02");
    EXPECT_EQ(Visible(), "Stop Close");
    // A quarter of the 3 s round, hence 90 degrees. The tolerance of 5 degrees is about 0.04 s of
    // turning.
    RunSeconds(0.75f);
    EXPECT_NEAR(WheelAngle(), 90, 5) << "the idle spin turns once in 3 s, counter-clockwise";

    // Stopped from the identity, so the forward turn is one round and the segment's angle.
    Get<LuckySpinPopupHandler>("Spin").SetLuckySpinState();
    // A fixed seed makes the pick, and with it the whole test, repeatable.
    Random::Seed(7);
    mLua.Run("LuckySpinPopup.ClickStop(spin)");
    const int pick = Popup().ForceReward();
    ASSERT_GE(pick, 0);
    EXPECT_EQ(TakeSounds(), std::vector{703});
    // The wheel starts at 0, so for segment 3 this is 360 + 135 = 495.
    const float rotation = 360 + 45.0f * pick;
    EXPECT_EQ(Visible(), "");
    // For segment 3 the jump is -2.0766 * 495, about -1027.9 degrees, which Repeat shows as about
    // 52.1.
    EXPECT_NEAR(WheelAngle(), Repeat(-2.0766f * rotation, 360), 0.5f) << "the first frame jumps back";

    // Starts at the jump's unwrapped angle, so adding up the steps has to end at the rotation
    // itself. For segment 3 the wheel covers about 1522.9 degrees on the way.
    float turned = -2.0766f * rotation;
    float last = WheelAngle();
    for (int frame = 0; frame < 60 * 10; ++frame) {
        RunFrames();
        // Wrapped into one round, a small turn backward shows up as a step close to 360, which the
        // limit of 180 catches.
        const float step = Repeat(WheelAngle() - last, 360);
        last = WheelAngle();
        ASSERT_LT(step, 180) << "the wheel turned back in frame " << frame;
        turned += step;
        if (frame == 60) EXPECT_EQ(LitLights(), 4);
    }
    RunSeconds(1);
    // The sum proves the number of whole rounds, which the final angle below can't show.
    EXPECT_NEAR(turned + 0.0f, rotation, 0.6f);
    EXPECT_NEAR(Node("Spin/Wheel").LocalEulerAngles().z, Repeat(45.0f * pick, 360), 0.01f);
    EXPECT_EQ(mEvents.Take(), (std::vector<std::string>{fmt::format("VELDRANE_LUCKYSPIN_GAINITEM({})", kIds[pick]),
                                                        "VELDRANE_LUCKYSPIN_CLAIM"}));
    EXPECT_EQ(Visible(), "Claim Close Top Reward");
    EXPECT_EQ(TakeSounds(), std::vector{701});
    EXPECT_EQ(Get<Label>("Spin/Reward/TEXT").Text(), fmt::format("x{}", kCounts[pick]));
    // Segment 7 is odd too, but holds coins.
    const bool booster = pick == 1 || pick == 3 || pick == 5;
    // Compares two truth values: the gold icon has to appear for coins and must not appear for a
    // booster.
    EXPECT_EQ(Get<WdgtLazyTexture>("Spin/Top/COIN").fileUri() == "addons/textures/ICON-GOLD", !booster);
    EXPECT_THAT(Place("Spin/Top/COIN"), IsAt(-74, booster ? 6 : 0));
    Screenshot("lucky-spin-rewarded");

    mLua.Run("LuckySpinPopup.ClickClaim(spin)");
    // The reward is reported at the click, before the shapes have flown.
    EXPECT_EQ(mEvents.Take(),
              std::vector<std::string>{fmt::format("VELDRANE_LUCKYSPIN_REWARD({}, {})", kIds[pick], kCounts[pick])});
    RunSeconds(0.45f);
    // A coin prize sends five shapes whatever its count, be it 50 or 5, and a booster sends one.
    EXPECT_EQ(Node("Spin/Coins").ChildCount(), booster ? 1 : 5);
    EXPECT_EQ(TakeSounds(), std::vector{516});
    RunSeconds(0.6f);
    EXPECT_EQ(Node("Spin/Coins").ChildCount(), 0) << "the shapes go back to their pool";
    // The hand-out is still running, so this second claim adds no second reward event. The only
    // event left is the one that ends the hand-out.
    mLua.Run("LuckySpinPopup.ClickClaim(spin)");
    RunSeconds(1);
    EXPECT_EQ(mEvents.Take(), std::vector<std::string>{"VELDRANE_LUCKYSPIN_ONEMORE"});

    mLua.Run("LuckySpinPopup.SetSpinOneMore(spin)");
    EXPECT_EQ(Visible(), "Close Watch");
    // The claim does nothing in this state, so the close event stands alone.
    mLua.Run("LuckySpinPopup.ClickClaim(spin); LuckySpinPopup.ClickClosePopup(spin)");
    EXPECT_EQ(mEvents.Take(), std::vector<std::string>{"VELDRANE_LUCKYSPIN_CLOSE"});
}

// The sample's price of a spin (define 528) buys what it costs: on average the wheel's prize, a booster counted at what
// the shop counts it (define 511), pays back the price, and often enough a coin prize alone pays back more.
TEST_F(LuckySpinTest, TheSampleSpinIsWorthItsPrice) {
    // Finds the row by its id and the tab after it, so 52 would not match 528. stoi stops at the
    // first character that is no digit, which ignores later columns. A missing id fails the test
    // but lets it run on with 0.
    const auto define = [](int id) {
        std::istringstream rows(Files::Read(VELDRANE_GAME_CONTENT "/mb/define.txt"));
        for (std::string row; std::getline(rows, row);) {
            if (row.starts_with(std::to_string(id) + "\t")) return std::stoi(row.substr(row.find('\t') + 1));
        }
        ADD_FAILURE() << "define " << id << " is missing";
        return 0;
    };
    const int price = define(528);
    const int boosterCoins = define(511);
    BuildPopup();
    RunFrames();
    // The segments are set on entering, so the weights and counts can be read only after this
    // call.
    mLua.Run("LuckySpinPopup.ClickEnterPopup(spin)");
    int weights = 0;
    int worth = 0;
    int winning = 0;
    for (int k = 0; k < LuckySpinPopupHandler::MAX_COUNT; ++k) {
        const bool booster = LuckySpinPopupHandler::IsBoosterSegment(k);
        const int weight = Popup().ItemWeight(k);
        const int coins = Popup().ItemCount(k) * (booster ? boosterCoins : 1);
        weights += weight;
        worth += weight * coins;
        // Only coin prizes strictly above the price count as winning. One that just returns the
        // price does not.
        if (!booster && coins > price) winning += weight;
    }
    // The average prize is worth / weights. Multiplying the price instead avoids an integer
    // division: at a price of 10 and a total weight of 32, worth has to reach 320.
    EXPECT_GE(worth, price * weights) << "a spin is worth less than it costs";
    EXPECT_GE(winning * 4, weights) << "fewer than one spin in four pays back more coins than it cost";
}

// The prize is known from the stop on, long before the wheel lands on it; the wheel has no way to be hurried.
TEST_F(LuckySpinTest, ThePrizeIsKnownAtTheStopBeforeTheWheelLands) {
    BuildPopup();
    RunFrames();
    mLua.Run("LuckySpinPopup.ClickEnterPopup(spin)");
    // select('#') counts the returned values, so 0 means that nothing is returned, not even a nil.
    EXPECT_EQ(mLua.Eval("select('#', LuckySpinPopup.GetForceReward(spin))"), "0");
    EXPECT_EQ(mLua.Eval("LuckySpinPopup.ClickHurry"), "nil");

    mLua.Run("LuckySpinPopup.ClickStop(spin)");
    const int pick = Popup().ForceReward();
    ASSERT_GE(pick, 0);
    EXPECT_EQ(mLua.Eval("LuckySpinPopup.GetForceReward(spin)"), fmt::format("{}, {}", kIds[pick], kCounts[pick]));
    // Five seconds in, the wheel is still turning and has reported nothing. Eleven seconds cover
    // the whole spin.
    RunSeconds(5);
    EXPECT_EQ(mEvents.Take(), std::vector<std::string>{});
    RunSeconds(6);
    EXPECT_NEAR(Node("Spin/Wheel").LocalEulerAngles().z, Repeat(45.0f * pick, 360), 0.01f);
    EXPECT_EQ(mEvents.Take().front(), fmt::format("VELDRANE_LUCKYSPIN_GAINITEM({})", kIds[pick]));
}

TEST_F(LuckySpinTest, ASecondChanceRaisesNoClaimAndEndsWithClose) {
    BuildPopup();
    RunFrames();
    // The state is set after entering and before the stop, and its true makes this a second
    // chance.
    mLua.Run(R"(LuckySpinPopup.ClickEnterPopup(spin)
                LuckySpinPopup.ClickLuckySpinState(spin, true)
                LuckySpinPopup.ClickStop(spin))");
    EXPECT_TRUE(Popup().IsSecondChance());
    RunSeconds(11);
    const int pick = Popup().ForceReward();
    EXPECT_EQ(mEvents.Take(), std::vector<std::string>{fmt::format("VELDRANE_LUCKYSPIN_GAINITEM({})", kIds[pick])});
    EXPECT_EQ(Visible(), "Claim Close Top Reward");

    // A close during the hand-out closes at once, and the hand-out still ends with its own event.
    mLua.Run("LuckySpinPopup.ClickClosePopup(spin)");
    RunSeconds(1);
    mLua.Run("LuckySpinPopup.ClickClosePopup(spin)");
    RunSeconds(1.1f);
    // The first close acted as a claim, since the prize was still waiting. The second raises the
    // earlier close event, and the end of the hand-out raises the later one, where a first chance
    // would offer one more spin.
    EXPECT_EQ(mEvents.Take(),
              (std::vector<std::string>{fmt::format("VELDRANE_LUCKYSPIN_REWARD({}, {})", kIds[pick], kCounts[pick]),
                                        "VELDRANE_LUCKYSPIN_CLOSE", "VELDRANE_LUCKYSPIN_CLOSE"}));

    // Anything but true is a first chance again.
    mLua.Run("LuckySpinPopup.ClickLuckySpinState(spin, 1)");
    // In Lua 1 counts as true in a condition, yet the popup accepts only the boolean itself.
    EXPECT_FALSE(Popup().IsSecondChance());
    EXPECT_EQ(Popup().ForceReward(), -1);
    EXPECT_EQ(Visible(), "Stop Close");
    EXPECT_EQ(LitLights(), 0);
}

TEST_F(LuckySpinTest, ASpinBeforeTheSegmentsAreSetIsAScriptErrorAndABarePopupStillSpins) {
    BuildPopup();
    RunFrames();
    EXPECT_THAT(mLua.Eval("LuckySpinPopup.ClickStop(spin)"), StartsWith("error: LuckySpinPopup: the wheel has no"));
    EXPECT_EQ(Visible(), "Claim Stop Close Watch") << "no button was touched";
    // An object without the popup's component, to be passed in the wrong place.
    mLua.Set("other", *mRoot);
    // None of the calls raises an error. Lua pads each of the first three to one value, while the
    // last call adds none, which is why four calls give three nils.
    EXPECT_EQ(mLua.Eval(R"(LuckySpinPopup.ClickEnterPopup(nil), LuckySpinPopup.ClickStop(other),
                           LuckySpinPopup.ClickClaim(42), LuckySpinPopup.SetSpinOneMore())"),
              "nil, nil, nil");
    EXPECT_EQ(Popup().ForceReward(), -1);

    // The handler now has no references, so the whole round has to run on its own state and still
    // raise the same events.
    BuildPopup(true);
    RunFrames();
    mLua.Run("LuckySpinPopup.ClickEnterPopup(spin); LuckySpinPopup.ClickStop(spin)");
    RunSeconds(11);
    mLua.Run("LuckySpinPopup.ClickClaim(spin)");
    RunSeconds(2.1f);
    const int pick = Popup().ForceReward();
    EXPECT_EQ(mEvents.Take(),
              (std::vector<std::string>{fmt::format("VELDRANE_LUCKYSPIN_GAINITEM({})", kIds[pick]),
                                        "VELDRANE_LUCKYSPIN_CLAIM",
                                        fmt::format("VELDRANE_LUCKYSPIN_REWARD({}, {})", kIds[pick], kCounts[pick]),
                                        "VELDRANE_LUCKYSPIN_ONEMORE"}));
}

}  // namespace
}  // namespace veldrane::test
