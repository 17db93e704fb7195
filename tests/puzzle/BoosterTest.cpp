// Boosters loaded into the shooter, fired, cancelled, and handed out after a continue.
#include "puzzle/PuzzleTest.h"

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class BoosterTest : public PuzzleTest {
protected:
    ~BoosterTest() override {
        // The counts are static and outlive the test, so stock left here would change which
        // boosters the next test can load.
        BubbleGlobal::BombItemCount = BubbleGlobal::RocketItemCount = BubbleGlobal::RainbowItemCount = 0;
    }

    // The level number decides whether a booster is offered and whether it is free, so it is set
    // before the level starts.
    void PlayOn(int levelNumber) {
        BubbleGlobal::LevelIndex = levelNumber;
        Play(Level({"R R G G B B R R G G", " B B R R G G B B R", "G G B B R R G G B B"}, {0, 1, 2}, {0, 1, 2, 0}));
    }

    // Until the booster has appeared in the shooter.
    void Load(int type) {
        // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
        // recorded.
        ASSERT_EQ(puzzle->RequestBooster(type), BoosterAnswer::Loaded);
        RunSeconds(1);
        ASSERT_EQ(puzzle->CurrentItemType(), type);
        // The swap must be over before a test fires or cancels, or it would act on a shooter that
        // is still changing.
        ASSERT_EQ(puzzle->mBallChangeState, BallChangeState::None);
    }
};

TEST_F(BoosterTest, ABoosterIsOfferedFromItsLevelOnAndFreeOnlyThere) {
    struct Case {
        int level;
        int stock;
        BoosterAnswer answer;
    };
    // The bomb opens at level 27. One level earlier even a stock of 5 does not help, on 27 itself
    // it loads with none, and from 28 on it needs stock.
    const Case cases[] = {{26, 5, BoosterAnswer::NotAllowed},
                          {27, 0, BoosterAnswer::Loaded},
                          {28, 0, BoosterAnswer::NoStock},
                          {28, 1, BoosterAnswer::Loaded}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BubbleGlobal::BombItemCount = c.stock;
        PlayOn(c.level);
        EXPECT_EQ(puzzle->RequestBooster(Bomb), c.answer);
        // Gives the first bomb time to reach the shooter before it is asked for again.
        RunSeconds(1);
        // The same one again is refused.
        if (c.answer == BoosterAnswer::Loaded) EXPECT_EQ(puzzle->RequestBooster(Bomb), BoosterAnswer::NotAllowed);
    }
}

TEST_F(BoosterTest, AFiredBombTakesTwoRingsAndGivesTheQueueBack) {
    BubbleGlobal::BombItemCount = 3;
    PlayOn(30);
    // This is a copy of the record, because loading the booster replaces the bubble in the
    // shooter.
    const Record current = puzzle->mShooter->mBubbleInfo;
    Load(Bomb);
    ShootAt({4, 3});
    RunSeconds(2);
    EXPECT_THAT(events.Take(), Contains("VELDRANE_USEITEM(BOMB)"));
    EXPECT_EQ(BubbleGlobal::BombItemCount, 3) << "the stock is the scripts'";
    EXPECT_EQ(puzzle->remainCount, 19);
    // From (4,3) the first ring reaches (4,2). The other three cells lie in the second ring, as
    // neighbours of (4,2) and (5,2).
    for (const BlockPoint cell : {BlockPoint{4, 2}, BlockPoint{3, 1}, BlockPoint{4, 1}, BlockPoint{5, 1}}) {
        EXPECT_EQ(board->Get(cell), nullptr) << cell.ToString();
    }
    EXPECT_TRUE(IsAtRest());
    EXPECT_THAT(RestProblems(), IsEmpty());
    EXPECT_EQ(puzzle->mShooter->mBubbleInfo.c, current.c);
}

TEST_F(BoosterTest, OnItsOwnLevelTheBoosterRaisesNoEvent) {
    PlayOn(27);
    Load(Bomb);
    ShootAt({4, 3});
    RunSeconds(2);
    // Other events may be raised during the turn, so only those that start with the name of the
    // use event count as a failure.
    for (const std::string& event : events.Take()) EXPECT_FALSE(event.starts_with("VELDRANE_USEITEM")) << event;
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(BoosterTest, ACancelInFlightIsTooLate) {
    BubbleGlobal::RainbowItemCount = 1;
    PlayOn(20);
    Load(Rainbow);
    AimAt({4, 3});
    Fire();
    // After two frames the shot is under way. A cancel now must neither bring back the kept
    // bubbles nor keep the turn from ending.
    RunFrames(2);
    puzzle->RequestItemCancel();
    EXPECT_TRUE(FinishTurn());
    RunSeconds(2);
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(BoosterTest, ACancelGivesTheKeptBubblesBack) {
    BubbleGlobal::RocketItemCount = BubbleGlobal::BombItemCount = 1;
    PlayOn(40);
    const Record current = puzzle->mShooter->mBubbleInfo;
    const Record next = puzzle->mNextShooter->mBubbleInfo;
    Load(Bomb);
    // A second booster takes the first one's place and keeps the same bubbles aside.
    Load(Rocket);
    puzzle->RequestItemCancel();
    RunSeconds(1);
    EXPECT_EQ(puzzle->CurrentItemType(), 0);
    EXPECT_EQ(puzzle->mShooter->mBubbleInfo, current);
    EXPECT_EQ(puzzle->mNextShooter->mBubbleInfo, next);
    EXPECT_TRUE(IsAtRest());
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(BoosterTest, ARocketParksAtOnceOffTheBoard) {
    PlayOn(37);
    Load(Rocket);
    AimAt({4, 3});
    Fire();
    RunFrames(3);
    // The rocket takes no cell of the board, so its point is (-1,-1) even while the turn is still
    // running.
    EXPECT_EQ(puzzle->moveShooter->GetIsPoint(), BlockPoint(-1, -1));
    EXPECT_TRUE(FinishTurn());
    RunSeconds(2);
    EXPECT_EQ(puzzle->remainCount, 19);
    EXPECT_THAT(RestProblems(), IsEmpty());
}

TEST_F(BoosterTest, AContinueHandsOutAtMostTwoRocketsWithAMoveEach) {
    PlayOn(10);
    const int moves = puzzle->remainCount;
    // Five are asked for, but there are only two places, the shooter and the one after it. Each
    // rocket placed brings one move, hence moves + 2.
    puzzle->ContinueAddItem(5);
    RunSeconds(2);
    EXPECT_EQ(puzzle->remainCount, moves + 2);
    EXPECT_EQ(puzzle->mShooter->mBubbleInfo.t, Rocket);
    EXPECT_EQ(puzzle->mNextShooter->mBubbleInfo.t, Rocket);
    EXPECT_TRUE(IsAtRest());
}

TEST_F(BoosterTest, TheFourthMissInARowOpensTheAward) {
    BubbleGlobal::LevelIndex = 40;
    // No two neighbours in the row share a colour, and the shots land two columns apart, so they
    // never touch each other. A shot can therefore join at most one bubble of its colour, and a
    // pair is a miss.
    Play(Level({"R G B Y R G B Y R G"}, {0, 1, 2, 3}, {0, 1, 2, 3, 0}));
    const BlockPoint misses[] = {{1, 1}, {3, 1}, {5, 1}, {7, 1}};
    for (int miss = 0; miss < 4; ++miss) {
        // Checked before every shot, so an award that opens after one, two or three misses is
        // caught as well.
        EXPECT_FALSE(puzzle->kRadishBoard->ActiveSelf()) << miss;
        ShootAt(misses[miss]);
    }
    EXPECT_TRUE(puzzle->kRadishBoard->ActiveSelf());
    RunSeconds(1);
    const std::vector<std::string> raised = events.Take();
    // An ASSERT and not an EXPECT, since raised[0] below must not be read from an empty list.
    ASSERT_THAT(raised, testing::SizeIs(1));
    EXPECT_TRUE(raised[0].starts_with("VELDRANE_RADISH_REWARD(2100")) << raised[0];

    puzzle->ShowAwardRadishBoard(false);
    EXPECT_FALSE(puzzle->kRadishBoard->ActiveSelf());
}

}  // namespace
}  // namespace veldrane::test
