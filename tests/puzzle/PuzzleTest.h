// A puzzle screen on the sample game's bubbles, small enough to work out by hand what a shot does. Boards are drawn
// as text, one line a row from the top, one letter a cell: R G B Y P O C are the plain colours, a dot is an empty cell.
// Odd lines are the shifted rows, which start half a cell to the right. Nothing may be logged unless a test takes it.
#pragma once

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "config/MBLoadAssistor.h"
#include "foundation/services/AudioSourceMgr.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Time.h"
#include "platform/package/PackageWriter.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/level/BubbleGlobal.h"
#include "support/Engine.h"
#include "support/GameContent.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane {

inline void PrintTo(BlockPoint point, std::ostream* out) { *out << point.ToString(); }

namespace test {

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

// The guide's dots and the landing highlights, which the sample game does not have yet.
inline void InstallGuideTemplates() {
    PackageWriter package;
    const auto add = [&](const std::string& name, const std::string& json) {
        package.AddBundle(name, BundleBytes({{name + ".prefab", json}}));
    };
    add("addons/pembas/ColorGuide",
        R"({"layer": "Wdgt", "components": {"SpriteWidget": {"atlas": "addons/atlas/BOARD", "width": 24,
            "height": 24, "depth": 11}}})");
    add("addons/pembas/GuideArea", R"({"layer": "Wdgt", "components": {"GuideAreaHandler": {}},
        "children": [{"name": "BBL"}, {"name": "BBL-00"}, {"name": "Empty"}]})");
    const std::string folder = Application::persistentDataPath + "/update/";
    Files::MakeFolder(folder);
    Files::Replace(folder + "puzzle-test.qom3", package.Finish(), FileAccess::OwnerOnly);
}

class PuzzleTest : public testing::Test {
protected:
    PuzzleTest() {
        InstallGuideTemplates();
        StartGameContent();
        // The test's own package carries no signature.
        log.TakeWarnings();
        Orlin::MBLoadAssistor::Init();
        while (!Orlin::MBLoadAssistor::LoadCheck()) FinishLoading();
        AudioSourceMgr::Init();
        AudioSourceMgr::onSoundPlayed = [this](int id) { mSounds.push_back(id); };
        BubblesFooter::coordinate = Coordinate();
        BubblesFooter::PixelSizeF = BubblesFooter::k_PixelSizeF = 72;
        BubblesFooter::PixelF = BubblesFooter::k_PixelF = 68;
        BubblesFooter::PixWideRatio = 720.0f / 1280;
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

    // What the layout makes of a screen 720 wide, with the top marker at 600 and the bottom one at -500.
    static void LayOut(CrossBoard& board) {
        board.mDrawWidth = 720;
        board.mDrawHeight = 1100;
        board.mDrawTop3 = 50;
        board.mDrawArea = {-360, -548, 720, 1096};
        board.mDrawFirstY = -128;
        board.mDrawParentOrigPosition = {0, 50, 0};
        board.mDrawOrigOffset = {0, -32, 0};
        board.TopSticker->GetTransform().SetLocalPosition(board.mDrawOrigOffset);
    }

    // The records of a picture, in the file's rows, which count from the bottom.
    static std::vector<Record> Picture(std::initializer_list<std::string_view> rows) {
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

    // `extra` records are in board rows, from the top, like the picture's lines; `top` is the picture's last line.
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

    // Releases along the aim and runs until the turn has ended: the shooter is ready again, or the level is over.
    // Gives whether it ended within 10 s.
    bool Release() {
        puzzle->mTouchCtrl.mIsTouchArea = true;
        puzzle->mShooterState = ShooterState::Move;
        RunFrames();
        for (int frame = 0; frame < 600; ++frame) {
            if (IsAtRest() || puzzle->mIsGameState == GAME_STATE::FINAL || puzzle->mIsGameState == GAME_STATE::OVER) {
                return true;
            }
            RunFrames();
        }
        return false;
    }

    // Shoots at a cell where the shot should park, and runs the turn to its end.
    void ShootAt(BlockPoint cell) {
        AimAt(cell);
        ASSERT_EQ(puzzle->mParkingState.mParkingPoint, cell);
        ASSERT_TRUE(Release()) << "the turn did not end";
    }

    bool IsAtRest() const {
        return puzzle->mShooterState == ShooterState::Stay && puzzle->mCurrentPump == &puzzle->mIdlePump &&
               puzzle->mBallChangeState == BallChangeState::None;
    }

    // The objects of a layer, row by row from the top.
    static std::vector<Cell> Cells(const BubbleLayer& layer, int rows = 20) {
        std::vector<Cell> cells;
        for (int y = 0; y < rows; ++y) {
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

    LuaHost mLua;
    std::vector<int> mSounds;
};

}  // namespace test
}  // namespace veldrane
