// A puzzle screen on the sample game's bubbles, small enough to work out by hand what a shot does. Boards are drawn
// as text, one line a row from the top, one letter a cell: R G B Y P O C are the plain colours, a dot is an empty cell.
// As in a level file, the last line is a full row and the lines above it alternate, so a picture of an odd number of
// lines starts with a full row. Nothing may be logged unless a test takes it.
#pragma once

#include "assets/prefabs/PrefabManager.h"
#include "assets/prefabs/PrefabPool.h"
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "config/MBLoadAssistor.h"
#include "config/records/MBLoader.h"
#include "foundation/GameGlobal.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/level/BubbleGlobal.h"
#include "services/AudioSourceMgr.h"
#include "services/GameDefine.h"
#include "support/Engine.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

#include <set>

namespace veldrane {

inline void PrintTo(BlockPoint point, std::ostream* out) { *out << point.ToString(); }

namespace test {

using namespace BubbleType;
using Record = BubbleData::Bubble;

// A bubble as the tests compare it: its cell, colour and type.
struct Cell {
    int x = 0;
    int y = 0;
    int c = 0;
    int t = 0;
    bool operator==(const Cell&) const = default;
    friend void PrintTo(const Cell& cell, std::ostream* out) {
        *out << "{" << cell.x << ", " << cell.y << ", c " << cell.c << ", t " << cell.t << "}";
    }
};

class PuzzleTest : public testing::Test {
protected:
    PuzzleTest() {
        StartGameContent();
        // As the program sets them.
        Orlin::MBLoader::onStartUpLoaded = &GameDefine::OnGameStart;
        GameGlobal::onMusicSettingChanged = &AudioSourceMgr::UpdateMusicVolume;
        GameGlobal::onSoundSettingChanged = &AudioSourceMgr::UpdateSoundVolume;
        Orlin::MBLoadAssistor::Init();
        while (!Orlin::MBLoadAssistor::LoadCheck()) FinishLoading();
        AudioSourceMgr::Init();
        AudioSourceMgr::onSoundPlayed = [this](int id) { mSounds.push_back(id); };
        BubblesFooter::coordinate = Coordinate();
        BubblesFooter::PixelSizeF = BubblesFooter::k_PixelSizeF = 72;
        BubblesFooter::PixelF = BubblesFooter::k_PixelF = 68;
        BubblesFooter::PixWideRatio = 720.0f / 1280;
        BubblesFooter::rows = 8;
        BubbleGlobal::LevelIndex = 4;

        const GameObject& screen = Spawn(kScreen);
        puzzle = screen.GetTransform().Find("Puzzle")->GetGameObject().RequireComponent<BubblePuzzle>();
        board = puzzle->grid;
        LayOut(*board);
        RunFrames();
    }

    ~PuzzleTest() override {
        AudioSourceMgr::onSoundPlayed = nullptr;
        Time::SetScale(1);
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
        EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
        EXPECT_THAT(engineLog.Take(), testing::IsEmpty());
    }

    // What the layout makes of a screen 720 by 1280, with the top marker at 600 and the bottom one at -500: eight
    // rows of 68 and the shooter's 80 above the area's floor at -548.
    static void LayOut(CrossBoard& board) {
        board.mDrawWidth = 720;
        board.mDrawHeight = 1100;
        board.mDrawTop3 = 50;
        board.mDrawArea = {-360, -548, 720, 1096};
        board.mDrawFirstY = 76;
        board.mDrawParentOrigPosition = {0, 50, 0};
        board.mDrawOrigOffset = {0, -32, 0};
        board.TopSticker->GetTransform().SetLocalPosition(board.mDrawOrigOffset);
    }

    // The records of a picture, in the file's rows, which count from the bottom.
    static std::vector<Record> Picture(std::initializer_list<std::string_view> rows) {
        return Picture(std::span(rows.begin(), rows.size()));
    }
    static std::vector<Record> Picture(std::span<const std::string_view> rows) {
        static constexpr std::string_view kColors = "RGBYPOC";
        std::vector<Record> records;
        const int top = static_cast<int>(rows.size()) - 1;
        int row = 0;
        for (const std::string_view line : rows) {
            int x = 0;
            for (const char letter : line) {
                if (letter == ' ') continue;
                if (const size_t color = kColors.find(letter); color != std::string_view::npos) {
                    records.push_back({x, top - row, static_cast<int>(color), BubbleType::Normal});
                }
                ++x;
            }
            ++row;
        }
        return records;
    }

    // Records that a test adds to the level count their rows from the bottom, as a file does.
    static BubbleData::LEVEL Level(std::initializer_list<std::string_view> rows, std::vector<int> colors = {0, 1, 2},
                                   std::vector<int> startColor = {}, int moves = 20) {
        BubbleData::LEVEL level;
        level.bubbles = Picture(rows);
        level.boardCondition.color = std::move(colors);
        level.boardCondition.startColor = std::move(startColor);
        level.boardCondition.starScore = {100, 200, 300};
        level.boardCondition.moveCount = moves;
        return level;
    }

    // Loads the level, lets the board rise and starts play. The shooter is then ready.
    void Play(const BubbleData::LEVEL& level) {
        BubbleGlobal::SetLevels({level});
        puzzle->LoadLevel(0);
        for (int frame = 0; frame < 600 && puzzle->mShooterState != ShooterState::Stay; ++frame) {
            if (puzzle->GetIsGamePending() && !puzzle->mIsStart) puzzle->GameStart();
            RunFrames();
        }
        ASSERT_EQ(puzzle->mShooterState, ShooterState::Stay);
        RunFrames();
        events.Take();
        TakeSounds();
    }

    // The shooter's spot, in the space where the aim and the flight work.
    Vec3 ShooterSpot() const {
        const Transform& sticker = board->TopSticker->GetTransform();
        return sticker.InverseTransformPoint(puzzle->kCurrentPosition->GetTransform().Position());
    }

    // Aims at the centre of a cell, as a finger right over it would.
    void AimAt(BlockPoint cell) {
        const Transform& sticker = board->TopSticker->GetTransform();
        const Vec3 target = sticker.InverseTransformPoint(
            board->drawBoard->GetTransform().TransformPoint(BubblesFooter::CellPosition(cell)));
        puzzle->SetShooterDirection(target, ShooterSpot());
        puzzle->SetParkingPosition();
    }

    // Releases along the aim. The shot flies from the next frame on.
    void Fire() {
        puzzle->mTouchCtrl.mIsTouchArea = true;
        puzzle->mShooterState = ShooterState::Move;
    }

    // Runs until the turn has ended: the shooter is ready again, or the level is over. Gives whether that took less
    // than 10 s.
    bool FinishTurn() {
        RunFrames();
        for (int frame = 0; frame < 600; ++frame) {
            if (IsAtRest() || puzzle->mIsGameState == GAME_STATE::FINAL || puzzle->mIsGameState == GAME_STATE::OVER) {
                return true;
            }
            RunFrames();
        }
        return false;
    }

    bool Release() {
        Fire();
        return FinishTurn();
    }

    // Shoots at a cell where the shot should park, and runs the turn to its end. A queued bubble whose colour has
    // left the board takes another, so a test shoots the colours that it shows.
    void ShootAt(BlockPoint cell) {
        AimAt(cell);
        EXPECT_EQ(puzzle->mParkingState.mParkingPoint, cell);
        EXPECT_TRUE(Release()) << "the turn did not end";
    }

    bool IsAtRest() const {
        return puzzle->mIsGameState == GAME_STATE::PLAY && puzzle->mShooterState == ShooterState::Stay &&
               puzzle->mCurrentPump == &puzzle->mIdlePump && puzzle->mBallChangeState == BallChangeState::None;
    }

    // The objects of a layer, row by row from the top, down to the lowest that hangs there.
    static std::vector<Cell> Cells(const BubbleLayer& layer) {
        std::vector<Cell> cells;
        for (int y = 0; y < layer.Height(); ++y) {
            for (int x = 0; x < BubblesFooter::coordinate.mWidth; ++x) {
                if (const BubbleWidget* bubble = layer.Peek(x, y).Get()) {
                    cells.push_back({x, y, bubble->mBubbleInfo.c, bubble->mBubbleInfo.t});
                }
            }
        }
        return cells;
    }
    std::vector<Cell> Bubbles() const { return Cells(board->grid); }

    std::vector<int> TakeSounds() { return std::exchange(mSounds, {}); }

    // What is wrong with a board at rest, one line each: every object in use exactly once, where its cell says, and
    // nothing of the turn left over.
    std::vector<std::string> RestProblems() const {
        std::vector<std::string> problems;
        const auto note = [&](std::string_view what, const BubbleWidget* bubble) {
            problems.push_back(
                bubble ? fmt::format("{} {} of type {}", what, bubble->GetIsPoint().ToString(), bubble->mBubbleInfo.t)
                       : std::string(what));
        };
        const PrefabPool& pool = *PrefabManager::objectsPool();
        std::set<const BubbleWidget*> inUse;
        const auto use = [&](const BubbleWidget* bubble, std::string_view where) {
            if (!bubble) return;
            if (!inUse.insert(bubble).second) note(fmt::format("twice in use: {}", where), bubble);
            if (!pool.IsHandedOut(bubble->GetGameObject())) note(fmt::format("pooled but in use: {}", where), bubble);
        };

        for (const BubbleLayer* layer : {&board->grid, &board->gridCover, &board->gridCreator}) {
            for (int y = 0; y < layer->Height(); ++y) {
                for (int x = 0; x < layer->Width(); ++x) {
                    const BubbleWidget* bubble = layer->Peek(x, y).Get();
                    if (!bubble) continue;
                    use(bubble, "a cell");
                    const BlockPoint cell{x, y};
                    if (!board->IsValidPoint(cell)) note("in an invalid cell", bubble);
                    if (y >= board->mBoardLastCols) note("below the last row", bubble);
                    if (bubble->GetIsPoint() != cell) note(fmt::format("recorded at {}", cell.ToString()), bubble);
                    if (!bubble->GetGameObject().ActiveInHierarchy()) note("inactive", bubble);
                    if (!bubble->GetIsStay())
                        note(fmt::format("in state {}", static_cast<int>(bubble->mBubbleState)), bubble);
                    const Vec3 offset = bubble->GetTransform().LocalPosition() - BubblesFooter::CellPosition(cell);
                    // A wheel's turn moves its ring on a timer of its own.
                    const bool isMoving = Tweens::IsTweening(bubble->GetTransform()) ||
                                          Tweens::IsTweening(bubble->GameObjectUniqueIDStr());
                    if (glm::length(Vec2(offset)) > 1 && !isMoving) note("away from its cell", bubble);
                    if (layer != &board->grid && !board->Get(cell)) note("on no bubble", bubble);
                    if (BubbleKinds::IsBoxingBubble(bubble->mBubbleInfo.t) && layer == &board->grid) {
                        const BubbleWidget* owner = board->Get(bubble->mBoxingPoint);
                        if (!owner || BubbleKinds::IsBoxingBubble(owner->mBubbleInfo.t)) note("without owner", bubble);
                    }
                }
            }
        }
        use(puzzle->mShooter.Get(), "the shooter");
        use(puzzle->mNextShooter.Get(), "the next shooter");
        std::vector<Ref<BubbleWidget>> shown;
        puzzle->GetGameObject().GetComponentsInChildren(shown, true);
        for (const Ref<BubbleWidget>& bubble : shown) {
            // A wheel's turn may have dropped some just now.
            const bool isFalling = bubble->GetTransform().IsChildOf(puzzle->kDropPosition->GetTransform());
            if (pool.IsHandedOut(bubble->GetGameObject()) && !inUse.contains(bubble.Get()) && !isFalling) {
                note("forgotten", bubble.Get());
            }
        }

        const auto checkList = [&](const CrossBoard::SideList& list, std::initializer_list<int> types,
                                   std::string_view name) {
            std::set<const BubbleWidget*> listed;
            for (const Ref<BubbleWidget>& bubble : list) {
                if (!bubble || !inUse.contains(bubble.Get()))
                    note(fmt::format("{} list holds one off the board", name), bubble.Get());
                listed.insert(bubble.Get());
            }
            for (const BubbleLayer* layer : {&board->grid, &board->gridCover}) {
                for (const Ref<BubbleWidget>& bubble : layer->Rows(0, layer->Height())) {
                    if (bubble && std::ranges::count(types, bubble->mBubbleInfo.t) && !listed.contains(bubble.Get()))
                        note(fmt::format("missing from the {} list", name), bubble.Get());
                }
            }
        };
        checkList(board->mCloudBubbles, {Cloud}, "cloud");
        checkList(board->mGhostBubbles, {GhostEnable, GhostDisable}, "ghost");
        checkList(board->mSpikeBubbles, {SpikeEnable, SpikeDisable}, "spike");
        checkList(board->mWaterBombBubbles, {WaterBomb}, "water bomb");
        checkList(board->mRotaryWheels, {RotaryWheel}, "wheel");

        BubbleList loose;
        board->GetUnLinkBubble(loose, 0);
        for (const Ref<BubbleWidget>& bubble : loose) {
            // A rope holds up nothing on its own, and a spider may have webbed a bubble so after this turn's drop.
            const BubbleWidget* cover = board->GetCover(bubble->GetIsPoint());
            BubbleList neighbors;
            board->GetNeighborBubbles(neighbors, bubble->GetIsPoint());
            if (cover && CrossBoard::IsCoverFixedType(*cover) && neighbors.Count() == 0) continue;
            note("hangs from nothing", bubble.Get());
        }

        const ComboPopScore& score = puzzle->mComboScore;
        if (!score.matchBubbles.empty()) note("bubbles still matching", nullptr);
        if (score.score % 10 != 0) note(fmt::format("score {}", score.score), nullptr);
        if (score.popCombo < -1 || score.popCombo > 7) note(fmt::format("pop combo {}", score.popCombo), nullptr);
        if (score.dropCombo < -1 || score.dropCombo > 2) note(fmt::format("drop combo {}", score.dropCombo), nullptr);
        if (board->mRemainGhostBubble) note("a ghost held aside", nullptr);
        if (puzzle->mItemShooter) note("a booster loaded", nullptr);
        if (Time::Scale() != 1) note("time runs fast", nullptr);
        const auto shows = [](const Ref<BubbleWidget>& bubble) {
            return bubble && bubble->GetGameObject().ActiveInHierarchy();
        };
        if (shows(puzzle->mShooter) != (puzzle->remainCount >= 1)) note("the shooter shows wrongly", nullptr);
        if (shows(puzzle->mNextShooter) != (puzzle->remainCount >= 2)) note("the next shooter shows wrongly", nullptr);
        return problems;
    }

    LuaHost lua;
    LogCapture log;
    EngineLogCapture engineLog;
    EventCapture events;
    Ref<BubblePuzzle> puzzle;
    Ref<CrossBoard> board;

private:
    static constexpr std::string_view kScreen = R"({
        "name": "UI", "layer": "Wdgt", "components": {"UiRoot": {}, "Panel": {}},
        "children": [
          {"name": "Camera", "components": {"Camera": {}}},
          {"name": "Puzzle",
           "components": {"BubblePuzzle": {
             "kCrossControl": "Puzzle/Top/Board", "kSpinnerBoard": "Puzzle/Top/Spinner",
             "kShooterBoard": "Puzzle/Shooters", "kCurrentPosition": "Puzzle/Shooters/Current",
             "kNextPosition": "Puzzle/Shooters/Next", "kShooterUpDown": "Puzzle/Shooters/UpDown",
             "kLeftPosition": "Puzzle/Shooters/Left", "kBallChangePosition": "Puzzle/Shooters/Next",
             "kGreatBoard": "Puzzle/Top/Great", "kEffectBoard": "Puzzle/Effects", "kDIRECTION": "Puzzle/Top/Dots",
             "kDropPosition": "Puzzle/Drop", "kComboControl": "Puzzle/Combo", "kBallCount": "Puzzle/Moves",
             "kGainStarBoard": "Puzzle/Stars", "kGoldBoard": "Puzzle/Gold", "kRibbonControl": "Puzzle/Ribbon",
             "kRadishBoard": "Puzzle/Radish", "RECYCLE": "Puzzle/Mascot", "itemForm": "Puzzle/Items",
             "itemCancel": "Puzzle/Cancel", "itemChange": "Puzzle/Swap", "kPackboxPosition": "Puzzle/Combo",
             "kCoinsPosition": "Puzzle/Combo", "kSilverItemPosition": "Puzzle/Combo",
             "kBombItemPosition": "Puzzle/Items", "kRocketItemPosition": "Puzzle/Items",
             "kRainbowItemPosition": "Puzzle/Items"}},
           "children": [
             {"name": "Top", "children": [
               {"name": "Spinner"},
               {"name": "Board", "components": {"CrossBoard": {"TopSticker": "Puzzle/Top",
                                                               "drawBoard": "Puzzle/Top/Board/Draw"}},
                "children": [{"name": "Draw"}]},
               {"name": "Great"},
               {"name": "Dots"}]},
             {"name": "Shooters", "position": [0, -432],
              "children": [{"name": "Current"}, {"name": "UpDown"}, {"name": "Next", "position": [-150, -20]},
                           {"name": "Left", "position": [-250, 0]}]},
             {"name": "Effects"}, {"name": "Drop", "position": [0, -700]}, {"name": "Combo"}, {"name": "Moves"},
             {"name": "Stars"}, {"name": "Gold"}, {"name": "Ribbon"}, {"name": "Radish"}, {"name": "Mascot"},
             {"name": "Items"}, {"name": "Cancel"}, {"name": "Swap"}]}]})";

    std::vector<int> mSounds;
};

}  // namespace test
}  // namespace veldrane
