// The native half of drive.play, drive.shoot and drive.board: what the puzzle on screen shows, and where a finger
// goes to aim.
#include "drive/runner/PuzzleDrive.h"

#include "boardview/bubble/BubbleWidget.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/binding/LuaRgsTableX.h"
#include "platform/core/JsonRecord.h"
#include "platform/render/Camera.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/level/BubbleGlobal.h"
#include "puzzle/tutorial/FingerTutorial.h"

namespace veldrane::test {
namespace {

using namespace LuaRgsHelper;

// How far from the shooter a finger aims at an angle, at most, and how near it may come.
constexpr float kAimReach = 330;
constexpr float kAimStep = 10;

BubblePuzzle& Puzzle() {
    if (!BubblePuzzle::main) throw ScriptError("no puzzle is on the screen");
    return *BubblePuzzle::main;
}

std::optional<Vec2> ToScreen(const Transform& object, const Vec3& world) {
    const Camera* camera = Camera::ForLayer(object.GetGameObject().Layer());
    if (!camera) return std::nullopt;
    return Vec2(camera->WorldToScreenPoint(world));
}

// A tutorial's overlay that waits for a tap.
const FingerTutorial* OpenTutorial() {
    const GameObject* gui = GameObject::Find("GUI");
    if (!gui) return nullptr;
    std::vector<Ref<FingerTutorial>> overlays;
    gui->GetComponentsInChildren(overlays);
    for (const Ref<FingerTutorial>& overlay : overlays) {
        if (overlay->FullScreen && overlay->FullScreen->ActiveInHierarchy()) return overlay.Get();
    }
    return nullptr;
}

bool IsReady(const BubblePuzzle& puzzle) {
    return puzzle.mIsGameState == GAME_STATE::PLAY && !puzzle.mIsStart && puzzle.mShooterState == ShooterState::Stay &&
           puzzle.mCurrentPump == &puzzle.mIdlePump && puzzle.mBallChangeState == BallChangeState::None;
}

// The player can aim.
int PuzzleReady(lua_State*) {
    const BubblePuzzle* puzzle = BubblePuzzle::main.Get();
    return Put(puzzle && IsReady(*puzzle) && !OpenTutorial());
}

// The shooter is ready again, or the level has come to its end.
int TurnEnded(lua_State*) {
    const BubblePuzzle& puzzle = Puzzle();
    return Put(IsReady(puzzle) || puzzle.mIsGameState == GAME_STATE::FINAL || puzzle.mIsGameState == GAME_STATE::OVER);
}

// Where a tap closes the tutorial's overlay and lands on nothing behind it: straight down from the overlay's middle,
// out of the area where a press aims, since a step that shows how to aim lets its press through to the board. Nothing
// when none is open.
int TutorialSpot(lua_State*) {
    const FingerTutorial* overlay = OpenTutorial();
    if (!overlay) return 0;
    const Transform& shade = overlay->FullScreen->GetTransform();
    std::optional<Vec2> spot = ToScreen(shade, shade.Position());
    if (!spot) return 0;
    const BubblePuzzle* puzzle = BubblePuzzle::main.Get();
    const auto aims = [puzzle](Vec2 at) {
        return puzzle && puzzle->mTouchCtrl.mTouchArea.Contains(Vec2(puzzle->ScreenPointToLocal(at)));
    };
    while (spot->y > kAimStep && aims(*spot)) spot->y -= kAimStep;
    return Put(spot->x, spot->y);
}

// Loads a level from its JSON text in place of the one on the board, and leaves the package as it was.
void LoadLevelText(std::string_view text) {
    BubblePuzzle& puzzle = Puzzle();
    BubbleData::LEVEL level;
    try {
        level = FromJson<BubbleData::LEVEL>(text);
    } catch (const std::exception& error) {
        throw ScriptError(fmt::format("the level is no level's JSON text: {}", error.what()));
    }
    std::vector<BubbleData::LEVEL> package = BubbleGlobal::mPackage.levels;
    BubbleGlobal::SetLevels({std::move(level)});
    puzzle.LoadLevel(0);
    BubbleGlobal::SetLevels(std::move(package));
}

bool IsInAimingArea(const BubblePuzzle& puzzle, Vec2 screen) {
    return puzzle.mTouchCtrl.mTouchBoard.Contains(Vec2(puzzle.ScreenPointToLocal(screen)));
}

// Where on the screen a finger aims: at an angle from the shooter, or at the centre of a cell.
int AimSpot(lua_State*) {
    const BubblePuzzle& puzzle = Puzzle();
    const Transform& spot = puzzle.kCurrentPosition->GetTransform();
    if (IsType<int>(2)) {
        const BlockPoint cell{Get<int>(1), Get<int>(2)};
        const Transform& board = puzzle.grid->drawBoard->GetTransform();
        const std::optional<Vec2> screen = ToScreen(board, board.TransformPoint(BubblesFooter::CellPosition(cell)));
        if (!screen || !IsInAimingArea(puzzle, *screen)) {
            throw ScriptError(fmt::format("the cell {} is not in the aiming area", cell.ToString()));
        }
        return Put(screen->x, screen->y);
    }

    // Along the aim in the space where aiming works, out from the shooter until the finger is in the area.
    const float radians = Get<float>(1) / kDegreesPerRadian;
    const Transform& sticker = puzzle.grid->TopSticker->GetTransform();
    const Vec3 from = sticker.InverseTransformPoint(spot.Position());
    const Vec3 direction{std::cos(radians), std::sin(radians), 0};
    for (float reach = kAimReach; reach > 0; reach -= kAimStep) {
        const std::optional<Vec2> screen = ToScreen(spot, sticker.TransformPoint(from + direction * reach));
        if (screen && IsInAimingArea(puzzle, *screen)) return Put(screen->x, screen->y);
    }
    throw ScriptError(fmt::format("no finger can aim at {} degrees", Get<float>(1)));
}

LuaRgsTableX Records(const BubbleLayer& layer) {
    LuaRgsTableX list;
    int key = 0;
    const CrossBoard& board = *Puzzle().grid;
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            const BubbleWidget* bubble = board.IsValidPoint(x, y) ? layer.Peek(x, y).Get() : nullptr;
            if (!bubble) continue;
            LuaRgsTableX record;
            record.Add("x", x);
            record.Add("y", y);
            record.Add("c", bubble->mBubbleInfo.c);
            record.Add("t", bubble->mBubbleInfo.t);
            list.Add(++key, record);
        }
    }
    return list;
}

int Board(lua_State*) {
    const BubblePuzzle& puzzle = Puzzle();
    const CrossBoard& board = *puzzle.grid;
    LuaRgsTableX table;
    table.Add("bubbles", Records(board.grid));
    table.Add("covers", Records(board.gridCover));
    table.Add("creators", Records(board.gridCreator));
    table.Add("score", puzzle.mComboScore.score);
    table.Add("moves", puzzle.remainCount);
    table.Add("state", std::string(EnumOf<GAME_STATE>().Text(static_cast<int64_t>(puzzle.mIsGameState))));
    // The bubble at the launch point: a loaded booster, or else the current one.
    if (const BubbleWidget* shooter = puzzle.mItemShooter ? puzzle.mItemShooter.Get() : puzzle.mShooter.Get()) {
        LuaRgsTableX record;
        record.Add("c", shooter->mBubbleInfo.c);
        record.Add("t", shooter->mBubbleInfo.t);
        table.Add("shooter", record);
    }
    return Put(table);
}

constexpr LuaBinding kPuzzleDrive[] = {
    {"puzzleReady", PuzzleReady},         {"turnEnded", TurnEnded},
    {"tutorialSpot", TutorialSpot},       {"aimSpot", AimSpot},
    {"loadLevel", Bound<&LoadLevelText>}, {"board", Board},
};

}  // namespace

void BindPuzzleDrive() { Bind(kPuzzleDrive); }

}  // namespace veldrane::test
