// Ending one level and setting up the next.
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/effects/EffectWarmUp.h"
#include "boardview/feedback/BubbleProgress.h"
#include "platform/core/Time.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/text/Label.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblePool.h"
#include "puzzle/level/BubbleGlobal.h"
#include "services/GameDefine.h"

namespace veldrane {
namespace {

// In the file's order, from the bottom. These shapes reach into the row above their own.
int64_t TopRowOf(const BubbleData::Bubble& record) {
    const bool isTall = (BubbleKinds::IsWoodBubble(record.t) && IsOneOf<3, 4>(record.c)) ||
                        (BubbleKinds::IsIceCubeBubble(record.t) && IsOneOf<2, 3>(record.c));
    return int64_t{record.y} + (isTall ? 1 : 0);
}

// What the shooter draws from and what the board holds: the colours that can burst.
std::vector<int> ColoursOf(const BubbleData::LEVEL& level) {
    std::vector<int> colours = level.boardCondition.color;
    for (const BubbleData::Bubble& record : level.bubbles) colours.push_back(record.c);
    std::ranges::sort(colours);
    colours.erase(std::ranges::unique(colours).begin(), colours.end());
    return colours;
}

void RecycleChildren(GameObject& parent) {
    Transform& transform = parent.GetTransform();
    while (transform.ChildCount() > 0) {
        Transform& child = transform.Child(0);
        PrefabPoolExtensions::GreenRecycle(child.GetGameObject());
        // One that the pool does not know lives on until the end of the frame.
        if (!child.IsDestroyed() && child.Parent() == &transform) child.SetParent(nullptr);
    }
}

}  // namespace

void BubblePuzzle::LoadLevel(int index) {
    if (!BubbleGlobal::mPackage.IsValidLevel(index)) return;
    BubbleData::LEVEL& level = At(BubbleGlobal::mPackage.levels, index);
    level.rubberDuckCount =
        static_cast<int>(std::ranges::count_if(level.bubbles, IsGateKeeperType, &BubbleData::Bubble::t));

    StopLevel();
    mCurrentLevel = level;
    BoardHighYInit();
    Init();
}

void BubblePuzzle::ClearBubbleBoard() {
    StopLevel();
    grid->ClearRecycleBubble();
}

// Nothing of the old level may go on: it would spend the new one's moves and add to its score.
void BubblePuzzle::StopLevel() {
    ++mLevelSerial;
    StopAllRoutines();
    Tweens::Kill(*this);
    Tweens::Kill(grid->GetTransform());
    EndFastForward();
    mIsStart = true;
    mIsBonusTime = false;
    mCurrentPump = &mIdlePump;
    mMatchPump.Init();
    mRotaryWheelPump.Clear();
    mDropCoroutines.clear();
    mClearCoroutines.clear();
    InitComboScore();

    ShowAwardRadishBoard(false);
    RestoreMascot();
    HideGuide();
    ForgetAim();
    ResizeGuideAreas(0);
    InitShooter();
    for (const Ref<GameObject>& layer : {kDropPosition, kEffectBoard}) RecycleBubblesUnder(layer.Get());
    RecycleChildren(*kEffectBoard);
}

void BubblePuzzle::BoardHighYInit() {
    int64_t highest = 0;
    for (const BubbleData::Bubble& record : mCurrentLevel.bubbles) highest = std::max(highest, TopRowOf(record));
    mBoardHighY = TruncateTo(static_cast<double>(highest));
    // So the file's odd rows are the shifted ones, whatever the level's height.
    BubblesFooter::coordinate.mIsEven = mBoardHighY % 2 != 0;
}

void BubblePuzzle::Init() {
    mIsGameState = GAME_STATE::PENDING;
    mComboScore = {};
    if (mComboText) mComboText->SetText(StrComboScore(mComboScore, false));
    if (mBubProgress) mBubProgress->Init(mCurrentLevel.boardCondition.starScore);
    reflectCount = 0;
    commonShootCount = 0;
    mRadishAwardTick = Clock::TickCount();
    mInitCount = remainCount = std::max(mCurrentLevel.boardCondition.moveCount, 0);
    OnRemainCount(remainCount);
    CheckUnlockItem();
    SetItemActiveCallback();
    RECYCLE->SetActive(true);

    ConstraitTouchBoard();
    SetShooterDirection({0, 1, 0}, Vec3(0));
    InitBoard();
    Run("CoGenerateBoard", CoGenerateBoard());
}

void BubblePuzzle::InitBoard() {
    const auto centre = [](Transform& transform) {
        transform.SetLocalPosition(Vec3(0));
        transform.SetLocalRotation(Quat(1, 0, 0, 0));
    };
    Transform& spinner = kSpinnerBoard->GetTransform();
    Transform& board = grid->GetTransform();
    centre(spinner);
    kGreatBoard->GetTransform().SetLocalPosition(Vec3(0));
    // A spinner that turns the board from inside it leaves the board where it is.
    if (!spinner.IsChildOf(board)) board.SetParent(spinner.Parent(), KeepPose::Local);
    centre(board);

    for (const Ref<GameObject>& marker : {kDropPosition, kNextPosition, kCurrentPosition, kLeftPosition}) {
        if (auto* renderer = marker ? marker->GetComponent<SpriteRenderer>() : nullptr) renderer->SetEnabled(false);
    }
}

Routine BubblePuzzle::CoGenerateBoard() {
    grid->Init();
    co_yield kNextFrame;
    GenerateBoard();
    WarmUpPlayEffects(ColoursOf(mCurrentLevel));
    CoGenerateBoardCompleteFunc();
}

void BubblePuzzle::GenerateBoard() {
    const auto place = [this](const BubbleData::Bubble& record, int depth) {
        const int row = TruncateTo(static_cast<double>(mBoardHighY) - record.y);
        return grid->Create(record, mCurrentLevel.boardCondition.color, false, depth, row) != nullptr;
    };
    const int keyLimit = GameDefine::GetInt(GameDefine::kMaxSilverKeys);
    int keys = BubbleGlobal::SilverKeyCount;
    int gateKeepers = 0;

    for (const BubbleData::Bubble& record : mCurrentLevel.bubbles) {
        // Each cup is a key to win, and the player may hold only so many.
        const bool isKey = record.t == BubbleType::JuiceCupItem;
        if ((isKey && keys >= keyLimit) || !place(record, 0)) continue;
        if (isKey) ++keys;
        if (IsGateKeeperType(record.t)) {
            ShowGateKeeper(record.t);
            ++gateKeepers;
        }
    }
    for (const BubbleData::Bubble& record : mCurrentLevel.covers) place(record, CrossBoard::kCoverDepth);
    for (const BubbleData::Bubble& record : mCurrentLevel.creators) place(record, CrossBoard::kCreatorDepth);
    mCurrentLevel.rubberDuckCount = gateKeepers;
}

void BubblePuzzle::CoGenerateBoardCompleteFunc() {
    // A level that is loaded in the screen's first frame finds the board not yet laid out.
    ConstraitTouchBoard();
    ShowBoosterBar(true, false);
    GenerateShooter(true, true);
    BoardPosition(mIsStart, nullptr);
    GameGoMatch();
}

}  // namespace veldrane
