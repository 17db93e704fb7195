// Level packages as the level editor writes them, read through the asset system and the scripts' library.
#include "puzzle/level/BubbleGlobal.h"
#include "puzzle/level/BubbleKinds.h"
#include "puzzle/level/BubbleScore.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The stored nums 7, 3 and 9 match neither the order nor the positions of the levels, so
// renumbering shows in each one. The second level carries a field the record does not know, and
// the third has nothing but its num, so nearly all of it falls back to defaults.
constexpr std::string_view kPackage = R"({"target": [
    {"key": "a", "num": 7, "isSpinner": false, "rubberDuckCount": 0,
     "bubbles": [{"x": 3, "y": 0, "c": 13, "t": 0}, {"x": 4, "y": 1, "c": 99, "t": 0}],
     "covers": [{"x": 3, "y": 0, "c": 0, "t": 16}], "creators": [],
     "boardCondition": {"color": [1, 3], "startColor": [3], "starScore": [10, 20, 30], "moveCount": 12}},
    {"num": 3, "bubbles": [{"x": 0, "y": 0, "c": 2, "t": 0}], "unknown": 5},
    {"num": 9}]})";

// The members are built before the constructor's body runs, so the script library is registered
// and the log is being captured by the time the content starts.
class LevelPackageTest : public testing::Test {
protected:
    LevelPackageTest() {
        // Scripts leave out the "_package" suffix, and case does not matter: "Mixed" and "mixed"
        // both reach the first file. The two bad files fail differently: "broken" is well-formed
        // JSON with a word where a number belongs, while "cut" ends in the middle of the document.
        TestContent()
            .Raw("bubble-package/mixed_package", std::string(kPackage))
            .Raw("bubble-package/broken_package", R"({"target": [{"bubbles": [{"x": "three"}]}]})")
            .Raw("bubble-package/cut_package", R"({"target": [{"num": 0)")
            .Start();
        // The package is static and outlives a test. Without this reset, the checks that expect no
        // levels before a load would depend on which test ran earlier.
        BubbleGlobal::mPackage = {};
    }

    LuaHost lua{{BubbleGlobal::Register}};
    LogCapture log;
};

TEST_F(LevelPackageTest, APackageLoadsInOrderWithItsLevelsRenumbered) {
    lua.Run(R"(BubbleGlobal.LoadPackage("Mixed"))");
    // The name is kept as the caller spelled it, not as the file is spelled.
    EXPECT_EQ(lua.Eval("BubbleGlobal.GetPackageName()"), "Mixed");
    const std::vector<BubbleData::LEVEL>& levels = BubbleGlobal::GetLevels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].num, 0);
    EXPECT_EQ(levels[1].num, 1);
    EXPECT_EQ(levels[2].num, 2);
    EXPECT_EQ(levels[0].key, "a");
    // Colour code 99 comes through as written, although the level lists only colours 1 and 3: the
    // load does not drop or correct such a bubble.
    EXPECT_THAT(levels[0].bubbles, ElementsAre(BubbleData::Bubble{3, 0, 13, 0}, BubbleData::Bubble{4, 1, 99, 0}));
    EXPECT_THAT(levels[0].covers, ElementsAre(BubbleData::Bubble{3, 0, 0, 16}));
    EXPECT_EQ(levels[0].boardCondition.moveCount, 12);
    EXPECT_THAT(levels[0].boardCondition.startColor, ElementsAre(3));
    // What a level leaves out keeps the record's first value.
    EXPECT_THAT(levels[1].covers, IsEmpty());
    // This level has no boardCondition at all, so 40 is the record's own default.
    EXPECT_EQ(levels[2].boardCondition.moveCount, 40);
    EXPECT_THAT(levels[2].bubbles, IsEmpty());
}

TEST_F(LevelPackageTest, LevelNumbersFromOneAreValidAndAnEmptyPackageTakesZero) {
    EXPECT_EQ(lua.Eval("BubbleGlobal.IsValidLevel(0), BubbleGlobal.IsValidLevel(1)"), "true, false");
    lua.Run(R"(BubbleGlobal.LoadPackage("mixed"))");
    // With three levels the valid numbers are 1 to 3, one above the num stored in each level, and
    // 0 stops being valid once there are levels.
    EXPECT_EQ(lua.Eval("BubbleGlobal.IsValidLevel(0), BubbleGlobal.IsValidLevel(3), BubbleGlobal.IsValidLevel(4)"),
              "false, true, false");
    EXPECT_EQ(lua.Eval(R"(BubbleGlobal.IsValidPackage("MIXED"), BubbleGlobal.IsValidPackage("none"))"), "true, false");
    // A missing one loads as empty.
    lua.Run(R"(BubbleGlobal.LoadPackage("none"))");
    EXPECT_TRUE(BubbleGlobal::GetLevels().empty());
    EXPECT_EQ(lua.Eval("BubbleGlobal.IsValidLevel(0)"), "true");
    log.TakeErrors();
}

// Parsed on a thread of its own, and taken by the load of its name alone.
TEST_F(LevelPackageTest, APreloadedPackageLoadsAsTheSameNameReadAtOnce) {
    lua.Run(R"(BubbleGlobal.PreloadPackage("mixed"))");
    // Preloading alone publishes nothing: the levels change only at the load.
    EXPECT_TRUE(BubbleGlobal::GetLevels().empty());
    lua.Run(R"(BubbleGlobal.LoadPackage("mixed"))");
    ASSERT_EQ(BubbleGlobal::GetLevels().size(), 3u);
    EXPECT_EQ(BubbleGlobal::GetLevels()[2].num, 2);
    EXPECT_THAT(BubbleGlobal::GetLevels()[0].bubbles,
                ElementsAre(BubbleData::Bubble{3, 0, 13, 0}, BubbleData::Bubble{4, 1, 99, 0}));

    // A malformed one raises its error at the load, and the loaded package stays.
    lua.Run(R"(BubbleGlobal.PreloadPackage("cut"))");
    // The preload itself passes quietly, and Eval returns the raised error as text, which lets the
    // test check its prefix.
    EXPECT_THAT(lua.Eval(R"(BubbleGlobal.LoadPackage("cut"))"), testing::StartsWith("error: "));
    EXPECT_EQ(BubbleGlobal::GetLevels().size(), 3u);
    EXPECT_EQ(BubbleGlobal::mPackageName, "mixed");

    // One preloaded under another name is not what loads.
    lua.Run(R"(BubbleGlobal.PreloadPackage("broken"))");
    // Taking the pending "broken" result here would raise an error and keep the three levels of
    // "mixed", so an empty list shows that the name was compared.
    lua.Run(R"(BubbleGlobal.LoadPackage("none"))");
    EXPECT_TRUE(BubbleGlobal::GetLevels().empty());
    lua.Run(R"(BubbleGlobal.LoadPackage("mixed"))");
    EXPECT_EQ(BubbleGlobal::GetLevels().size(), 3u);
    log.TakeErrors();
}

TEST_F(LevelPackageTest, AMalformedPackageIsALuaErrorAndTheLoadedOneStays) {
    // A good package goes in first, so that there is something for the failed loads to leave
    // alone.
    lua.Run(R"(BubbleGlobal.LoadPackage("mixed"))");
    for (const std::string_view name : {"broken", "cut"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT(lua.Eval(fmt::format(R"(BubbleGlobal.LoadPackage("{}"))", name)), testing::StartsWith("error: "));
        EXPECT_EQ(BubbleGlobal::GetLevels().size(), 3u);
        EXPECT_EQ(BubbleGlobal::mPackageName, "mixed");
    }
}

TEST_F(LevelPackageTest, ColourCodesCarryOneOrTwoColours) {
    struct Case {
        int code;
        std::vector<int> carried;
    };
    // A code below 10 is one colour. In a two-digit code the units digit is a colour as it stands,
    // and the tens digit is a colour plus one: 70 gives 7 - 1 = 6 and 0, and 34 gives 3 - 1 = 2
    // and 4.
    const Case cases[] = {{0, {0}}, {6, {6}}, {13, {0, 3}}, {70, {6, 0}}, {12, {0, 2}}, {34, {2, 4}}};
    for (const Case& c : cases) {
        std::vector<int> carried;
        // All colours from 0 to 6 are tried, so a code that carries one too many fails as well as
        // one that misses a colour.
        for (int color = 0; color < 7; ++color) {
            if (ColorCode::Carries(c.code, color)) carried.push_back(color);
        }
        std::ranges::sort(carried);
        // The cases list the tens digit's colour first, as in {6, 0}, while the loop collects in
        // rising order, so the expected list needs sorting before the two are compared.
        std::vector<int> expected = c.carried;
        std::ranges::sort(expected);
        EXPECT_EQ(carried, expected) << c.code;
    }
}

TEST_F(LevelPackageTest, TheKindsAndScoresAreTablesAsGiven) {
    EXPECT_FALSE(BubbleKinds::IsBoxingBubble(BubbleType::BoxingAI));
    EXPECT_TRUE(BubbleKinds::IsBoxingBubble(BubbleType::BoxingIceCube));
    EXPECT_FALSE(BubbleKinds::IsGateKeeperType(BubbleType::Glowworm));
    EXPECT_TRUE(BubbleKinds::IsGateKeeperType(BubbleType::Snake));
    // The two bubbles differ only in type, so the type alone decides, and 2008 and 2009 lie on
    // either side of an edge.
    EXPECT_FALSE(BubbleKinds::IsBossAIBubble(BubbleData::Bubble{0, 0, 0, 2009}));
    EXPECT_TRUE(BubbleKinds::IsBossAIBubble(BubbleData::Bubble{0, 0, 0, 2008}));
    EXPECT_TRUE(BubbleKinds::IsColorType(1000));
    EXPECT_FALSE(BubbleKinds::IsColorType(BubbleType::Fusion + 1));
    // A type scores separately for a match and for a drop: a spike is worth nothing matched but 50
    // dropped, and a gold coin nothing either way.
    EXPECT_EQ(BubbleScore::matchScore(BubbleType::Spike), 0);
    EXPECT_EQ(BubbleScore::dropScore(BubbleType::Spike), 50);
    EXPECT_EQ(BubbleScore::matchScore(BubbleType::GoldCoin), 0);
    EXPECT_EQ(BubbleScore::dropScore(BubbleType::GoldCoin), 0);
    EXPECT_EQ(BubbleScore::dropScore(BubbleType::Paint), 50);
}

}  // namespace
}  // namespace veldrane::test
