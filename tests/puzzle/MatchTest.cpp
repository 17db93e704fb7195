// What a parked shot reaches and what becomes of each bubble: small boards, with cells and points worked out by hand.
#include "assets/AssetBundleManager.h"
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class MatchTest : public PuzzleTest {
protected:
    // Until the last effects have reported their points.
    void Settle() { RunSeconds(2); }

    int64_t Score() const { return puzzle->mComboScore.score; }
};

TEST_F(MatchTest, ThreeOfAColourBurstAndTwoDoNot) {
    // The shot joins the two blues of row 1; the reds of row 0 hold on.
    Play(Level({"R R G G B B", " B B"}, {0, 1, 2}, {2, 1}));
    ShootAt({2, 1});
    EXPECT_THAT(Bubbles(), ElementsAre(Cell{0, 0, 0, Normal}, Cell{1, 0, 0, Normal}, Cell{2, 0, 1, Normal},
                                       Cell{3, 0, 1, Normal}, Cell{4, 0, 2, Normal}, Cell{5, 0, 2, Normal}));
    Settle();
    EXPECT_EQ(Score(), 30);
    EXPECT_EQ(puzzle->mMatchPump.matchCount, 3);
    EXPECT_THAT(TakeSounds(), Contains(601));

    // The green shot meets only blues: a miss.
    ShootAt({5, 1});
    Settle();
    EXPECT_EQ(Score(), 30);
    EXPECT_EQ(puzzle->mMatchPump.matchCount, 0);
    EXPECT_THAT(Bubbles(), Contains(Cell{5, 1, 1, Normal}));
}

// What the bursts, the falls and their feedback show comes up with the board, so that no frame of play waits for the
// archive: the templates, the sprite lists and the juice of each of the level's colours.
TEST_F(MatchTest, TheEffectsOfABurstAreLoadedWithTheBoard) {
    Play(Level({"B B R R R R", "G"}, {0, 2}, {2}));
    for (const std::string_view name :
         {"addons/pembas/MatchAnimation", "addons/pembas/JuiceExplosion", "addons/pembas/FruitSprite",
          "addons/pembas/BubbleCombo", "addons/atlas/FX", "addons/atlas/JUICES", "addons/atlas/FRUITS",
          "gl-shader/PARTICLE/m_fx_piece_down1x1_red", "gl-shader/PARTICLE/m_fx_piece_down1x1_green",
          "gl-shader/PARTICLE/m_fx_piece_down1x1_blue"}) {
        const Orlin::Qom3AssetInfo* record = Orlin::AssetBundleManager::GetAssetInfo(name);
        ASSERT_TRUE(record) << name;
        EXPECT_TRUE(record->GetValidAsset()) << name;
    }
    EXPECT_FALSE(
        Orlin::AssetBundleManager::GetAssetInfo("gl-shader/PARTICLE/m_fx_piece_down1x1_yellow")->GetValidAsset());

    // The blue shot bursts the blues of row 0, and the green that hung from them falls.
    ShootAt({1, 1});
    Settle();
    EXPECT_THAT(Bubbles(), ElementsAre(Cell{2, 0, 0, Normal}, Cell{3, 0, 0, Normal}, Cell{4, 0, 0, Normal},
                                       Cell{5, 0, 0, Normal}));
}

TEST_F(MatchTest, AGroupBurstsInWavesFromTheShot) {
    board->Init();
    const auto put = [&](int x, int y) -> BubbleWidget& {
        return *board->Create({x, 0, 0, Normal}, std::vector{0}, false, 0, y);
    };
    BubbleWidget& shot = put(4, 4);
    // The shot's neighbours in their order, then what the first and the second of them find.
    BubbleWidget* const group[] = {&put(3, 4), &put(5, 4), &put(2, 4), &put(2, 3), &put(6, 4)};
    WaveList waves;
    puzzle->GetWaveMatchBubble(waves, shot, 0, false);
    EXPECT_EQ(waves.Count(), 6);
    const float delays[] = {0.1f, 0.2f, 0.22f, 0.32f, 0.22f};
    for (size_t i = 0; i < std::size(group); ++i) EXPECT_NEAR(group[i]->effectTime, delays[i], 1e-5f) << i;
    EXPECT_EQ(shot.effectTime, 0);
    EXPECT_TRUE(puzzle->IsMatchable(shot));
}

TEST_F(MatchTest, ATwoColourBubbleLosesTheColourOfItsGroupAndStays) {
    // Code 12 is red and blue. The red shot, the two-colour bubble and the red beside it make three.
    BubbleData::LEVEL level = Level({"G G G G G G", " . . R"}, {0, 1}, {0, 1});
    level.bubbles.push_back({1, 0, 12, Normal});
    Play(level);
    ShootAt({0, 1});
    Settle();
    EXPECT_THAT(Bubbles(), Contains(Cell{1, 1, 2, Normal}));
    EXPECT_THAT(Bubbles(), Not(Contains(Cell{2, 1, 0, Normal})));
}

TEST_F(MatchTest, FreshIceTakesThreeHits) {
    // The ice at (4,1) hangs from row 0. A red and a green shot beside it make no group; the third, a red below it,
    // bursts with the first and the red at (4,0) above that.
    BubbleData::LEVEL level = Level({"R G R G R G R G R G", ".", "."}, {0, 1}, {0, 1, 0});
    level.bubbles.push_back({4, 1, 0, IceCube});
    Play(level);
    const BlockPoint shots[] = {{3, 1}, {5, 1}, {4, 2}};
    for (int hit = 0; hit < 2; ++hit) {
        ShootAt(shots[hit]);
        Settle();
        ASSERT_TRUE(board->Get(4, 1));
        EXPECT_EQ(static_cast<int>(board->Get(4, 1)->mBrokenState), 1 - hit);
        EXPECT_EQ(Score(), 0);
    }
    ShootAt(shots[2]);
    Settle();
    EXPECT_EQ(board->Get(4, 1), nullptr);
    EXPECT_EQ(Score(), 3 * 10 + 50);
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(MatchTest, ACopyBubbleTakesItsGroupsColourWithoutBursting) {
    BubbleData::LEVEL level = Level({"R R G G B B"}, {0, 1, 2}, {0, 1});
    level.bubbles.push_back({2, 0, 0, Copy});
    level.bubbles.erase(level.bubbles.begin() + 2);
    Play(level);
    ASSERT_THAT(board->mCopyBubbles, testing::SizeIs(1));
    ShootAt({0, 1});
    Settle();
    EXPECT_THAT(Bubbles(), Contains(Cell{2, 0, 0, Normal}));
    EXPECT_THAT(board->mCopyBubbles, IsEmpty());
    EXPECT_EQ(Score(), 30);
    EXPECT_EQ(puzzle->mMatchPump.matchCount, 3);
}

TEST_F(MatchTest, AColourBottleDyesItsRowAndTheBoardStillHangsFromIt) {
    // The blue shot hits the bottle at (3,0) and makes no group with the blue beside it: the rest of row 0 turns
    // blue and keeps its cells, and so what hangs from row 0 stays.
    BubbleData::LEVEL level = Level({"R R R . G G", " B . . . B", "Y . . . . Y"}, {0, 1, 2, 3}, {2, 2});
    level.bubbles.push_back({3, 2, 0, ColorBottle});
    Play(level);
    ShootAt({3, 1});
    Settle();
    EXPECT_THAT(Bubbles(),
                ElementsAre(Cell{0, 0, 2, Normal}, Cell{1, 0, 2, Normal}, Cell{2, 0, 2, Normal}, Cell{4, 0, 2, Normal},
                            Cell{5, 0, 2, Normal}, Cell{0, 1, 2, Normal}, Cell{3, 1, 2, Normal}, Cell{4, 1, 2, Normal},
                            Cell{0, 2, 3, Normal}, Cell{5, 2, 3, Normal}));
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(MatchTest, ALargeBalloonBurstsWithEachOfItsCellsOnce) {
    // The balloon at (4,2) hangs from row 0 through its upper cells; the red shot at (6,2), the red at (6,1) and the
    // balloon make three. Its six placeholders go with it and count as handled, but earn nothing.
    BubbleData::LEVEL level = Level({"G G G G G G G G G G", " . . . . . . R", ".", ".", "."}, {0, 1}, {0, 1});
    level.bubbles.push_back({4, 2, 0, LargeBalloon});
    Play(level);
    ShootAt({6, 2});
    Settle();
    EXPECT_EQ(puzzle->mMatchPump.matchCount, 9);
    EXPECT_EQ(Score(), 10 + 10 + 50);
    EXPECT_EQ(Bubbles().size(), 10u);
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(MatchTest, LeavesStopAGroupAndARopeDoesNot) {
    for (const int cover : {Leaves, Rope}) {
        SCOPED_TRACE(cover);
        BubbleData::LEVEL level = Level({"G G R R G G"}, {0, 1}, {0, 1});
        level.covers.push_back({3, 0, 0, cover});
        Play(level);
        ShootAt({2, 1});
        Settle();
        if (cover == Leaves) {
            // The leaves go, the bubble under them stays: the shot and one red are no group.
            EXPECT_THAT(Bubbles(), Contains(Cell{3, 0, 0, Normal}));
            EXPECT_EQ(board->GetCover({3, 0}), nullptr);
        } else {
            EXPECT_THAT(Bubbles(), Not(Contains(Cell{3, 0, 0, Normal})));
            EXPECT_EQ(Score(), 30);
        }
        EXPECT_THAT(RestProblems(), IsEmpty());
    }
}

TEST_F(MatchTest, AShotBesideAnArmedSpikeBurstsOnItsOwnWithoutPoints) {
    BubbleData::LEVEL level = Level({"G G G G G"}, {0, 1}, {0, 0});
    level.bubbles.push_back({5, 0, 0, SpikeEnable});
    Play(level);
    ShootAt({6, 0});
    Settle();
    EXPECT_THAT(TakeSounds(), Contains(691));
    EXPECT_EQ(board->Get(6, 0), nullptr);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(puzzle->mComboScore.popCombo, -1);
    // Asleep after the shot.
    EXPECT_EQ(board->Get(5, 0)->mBubbleInfo.t, SpikeDisable);
}

TEST_F(MatchTest, LightningTakesItsWholeRow) {
    // The yellow shot at (0,2) hits the lightning at (0,1), which takes all of row 1. The shot then hangs from
    // nothing and falls.
    BubbleData::LEVEL level = Level({"G G B B Y Y R R G G", " . Y Y Y Y Y Y Y Y", "."}, {0, 1, 2, 3}, {3, 3});
    level.bubbles.push_back({0, 1, 0, Lightning});
    Play(level);
    ShootAt({0, 2});
    Settle();
    EXPECT_EQ(Bubbles().size(), 10u);
    for (const Cell& cell : Bubbles()) EXPECT_EQ(cell.y, 0);
    EXPECT_EQ(Score(), 8 * 10 + 10 + 20);
}

}  // namespace
}  // namespace veldrane::test
