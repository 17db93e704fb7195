// The shooter's queue: choosing colours, refilling after a shot, and swapping the current bubble with the next.
#include "boardview/bubble/BubbleWidget.h"
#include "platform/core/Random.h"
#include "platform/render/animation/Animator.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/board/BubblePool.h"
#include "puzzle/shooter/SlotMove.h"

namespace veldrane {
namespace {

constexpr int kShooterDepth = 2;
// AvoidThirdRepeat acts once mColorList holds this many draws and they are the same colour.
constexpr size_t kColorHistory = 2;
constexpr float kGrowSeconds = 0.2f;
// The bubble coming forward passes above, the one going back below.
constexpr Vec2 kForwardBend{-0.05f, 0.05f};
constexpr Vec2 kBackwardBend{0.05f, -0.05f};
constexpr Vec2 kPushedBend{-0.02f, -0.02f};

// Copies the local x and y without converting between parents, and puts the bubble at depth 0.
void PlaceAtSlot(const BubbleWidget& bubble, const GameObject& slot) {
    bubble.GetTransform().SetLocalPosition({Vec2(slot.GetTransform().LocalPosition()), 0});
}

}  // namespace

// Both parents are cleared because SeatCurrent moves the current bubble under kShooterUpDown,
// while new ones are spawned under kShooterBoard. Resetting the create count makes the level's
// start colours run from the first again.
void BubblePuzzle::InitShooter() {
    for (const Ref<GameObject>& parent : {kShooterUpDown, kShooterBoard}) RecycleBubblesUnder(parent.Get());
    mShooter = mNextShooter = mItemShooter = moveShooter = nullptr;
    mShooterBubble.reset();
    mNextShooterBubble.reset();
    mIsItemFired = false;
    mColorList.clear();
    mShooterBubbleCreateCount = 0;
    mShooterState = ShooterState::None;
    mBallChangeState = BallChangeState::None;
}

// Wait is sticky against this setter; code that has to leave it assigns mShooterState directly, as
// InitShooter does.
void BubblePuzzle::ExternalSetShooterState(ShooterState state) {
    if (mShooterState != ShooterState::Wait) mShooterState = state;
}

// Keeps a landed shot from being forgotten: Park stays until Park() itself sets the state to None.
void BubblePuzzle::ExcludeParkSetShooterState(ShooterState state) {
    if (mShooterState != ShooterState::Park) mShooterState = state;
}

void BubblePuzzle::GenerateShooter(bool startGame, bool isChangeBallState) {
    // A booster's shot has not used up the queue.
    if (mItemShooter) return ItemCancel();

    ColorList colors;
    grid->GetEdgeColors(colors, mCalculateColorLineCount);
    const bool isEdge = colors.Count() > 0;
    // With no colour at the edge, the choice falls back to the colours that remain.
    if (!isEdge) BossAIBubble_GetRemainColor(colors);
    if (!startGame) AvoidThirdRepeat(colors);

    // The order matters: CreateShooter may move the next bubble up and leave its slot empty, and
    // CreateNextShooter then avoids the colour of the new current bubble.
    CreateShooter(startGame, colors, isChangeBallState);
    CreateNextShooter(startGame, colors, isEdge);
    CheckRemainColorShooter();
    CheckActiveShooter();
}

// After two draws of colour 2, the list {1, 2, 2, 3} becomes {1, 3}, while {2, 2} keeps one 2, so
// that there is something left to draw.
void BubblePuzzle::AvoidThirdRepeat(ColorList& colors) const {
    if (mColorList.size() != kColorHistory || mColorList.front() != mColorList.back()) return;
    while (colors.Count() > 1 && colors.Contains(mColorList.front())) colors.Remove(mColorList.front());
}

// An empty list gives red. `avoid` is heeded only when there is another colour to take.
int BubblePuzzle::DrawColor(const ColorList& colors, std::optional<int> avoid) {
    // Without `avoid` the comparison holds for any colour, and the loop below ends after one draw.
    // With it, the loop repeats only if another colour exists, so it can end.
    const bool hasOther = std::ranges::any_of(colors, [avoid](int color) { return color != avoid; });
    int color = 0;
    do {
        color = colors[Random::Range(0, colors.Count())];
    } while (hasOther && color == avoid);

    if (mColorList.size() == kColorHistory) mColorList.erase(mColorList.begin());
    mColorList.push_back(color);
    return color;
}

// The level's start colours go first, in order, through one counter shared by both slots. With
// three of them, the fourth call is the first to draw. They ignore `avoid` and do not enter
// mColorList.
int BubblePuzzle::NextQueueColor(const ColorList& colors, std::optional<int> avoid) {
    const std::vector<int>& startColors = mCurrentLevel.boardCondition.startColor;
    if (mShooterBubbleCreateCount < std::ssize(startColors)) return At(startColors, mShooterBubbleCreateCount++);
    return DrawColor(colors, avoid);
}

// Gives null when no bubble can be created. The caller still has to put the bubble in its slot.
BubbleWidget* BubblePuzzle::SpawnShooter(const BubbleData::Bubble& record) {
    BubbleWidget* bubble = BubbleWidget::Create(kShooterBoard.Get());
    if (!bubble) return nullptr;
    bubble->GetGameObject().SetName("shooter");
    bubble->SetData(record, BubbleState::Stay, kShooterDepth);
    bubble->GetTransform().SetLocalScale(Vec3(GetIsShootScale()));
    return bubble;
}

void BubblePuzzle::CreateShooter(bool startGame, const ColorList& colors, bool isChangeBallState) {
    // After a shot the next bubble moves up. Otherwise a current bubble is kept and set up again,
    // and a new one is made only if there is none.
    if (!startGame && mNextShooter) {
        AdvanceQueue(isChangeBallState);
    } else if (mShooter) {
        mShooter->SetData(BubbleData::Bubble(mShooter->mBubbleInfo), BubbleState::Stay, kShooterDepth);
        SeatCurrent(mShooter.Get());
    } else {
        mShooter = SpawnShooter({.c = NextQueueColor(colors)});
        SeatCurrent(mShooter.Get());
    }
    if (mShooter) mShooter->GetGameObject().SetActive(remainCount >= 1);
    SetReadyEffect(mShooter.Get(), true);
}

void BubblePuzzle::AdvanceQueue(bool isChangeBallState) {
    // Begun before the pointers change: this may complete a move started by PushShooter under the
    // same id, whose callback seats whatever mNextShooter holds at that moment.
    const Sequence sequence = BeginSlotMove(mNextShooter->GameObjectUniqueIDStr());
    // Still there only when the queue is refilled without a shot.
    RecycleBubble(mShooter.Get());
    mShooter = std::exchange(mNextShooter, nullptr);
    mShooter->DoDataExchange();
    SlotMove{*kNextPosition, *kCurrentPosition, kForwardBend, GetIsShootScale(), PathKind::CatmullRom}.AddTo(sequence,
                                                                                                             *mShooter);
    // With isChangeBallState false the state stays at Change after the move, and BallChange
    // refuses until something else resets it.
    sequence.OnComplete([this, isChangeBallState] {
        SeatCurrent(mShooter.Get());
        if (isChangeBallState) mBallChangeState = BallChangeState::None;
    });
}

void BubblePuzzle::CreateNextShooter(bool startGame, const ColorList& colors, bool bEdge) {
    if (startGame && mNextShooter && mNextShooter->GetGameObject().ActiveSelf()) return;
    // The two queued bubbles are made to differ only when the colours come from the edge.
    const std::optional<int> avoid = bEdge && mShooter ? std::optional(mShooter->mBubbleInfo.c) : std::nullopt;
    // At a continue there is a hidden one, of a colour that may be gone.
    RecycleBubble(std::exchange(mNextShooter, SpawnShooter({.c = NextQueueColor(colors, avoid)})).Get());
    if (!mNextShooter) return;

    Transform& transform = mNextShooter->GetTransform();
    PlaceAtSlot(*mNextShooter, *kNextPosition);
    // At the start the bubble stands there at full size; later it grows from 0 while the other one
    // moves up.
    transform.SetLocalScale(Vec3(startGame ? GetIsNextScale() : 0));
    if (!startGame) Tweens::Scale(transform, Vec3(GetIsNextScale()), kGrowSeconds);
    // One shot is for the current bubble, so a next one shows from two shots on.
    mNextShooter->GetGameObject().SetActive(remainCount >= 2);
    SetReadyEffect(mNextShooter.Get(), false);
}

// A queued bubble whose colour has left the board takes one that can still be reached.
void BubblePuzzle::CheckRemainColorShooter() {
    if (grid->GetRemainCount() <= 0) return;
    ColorList remain;
    ColorList edge;
    BossAIBubble_GetRemainColor(remain);
    grid->GetEdgeColors(edge, mCalculateColorLineCount);
    for (const Ref<BubbleWidget>& bubble : {mShooter, mNextShooter}) {
        if (!bubble || !bubble->GetIsNormal() || remain.Contains(bubble->mBubbleInfo.c)) continue;
        // With edge {1, 3} and remain {1, 3, 4}, a queued 4 stays and a queued 2 becomes 1 or 3.
        // The draw enters mColorList like any other.
        bubble->SetData({.c = DrawColor(edge.Count() > 0 ? edge : remain)}, BubbleState::Stay, 0);
    }
}

// Bubbles change slots, so their names are set again here. Reads remainCount, which must be up to
// date.
void BubblePuzzle::CheckActiveShooter() {
    if (mShooter) {
        mShooter->GetGameObject().SetName("shooter");
        // A free rocket can be neither taken back nor exchanged for a booster.
        if (mShooter->GetIsItemSpecial()) itemCancel->SetActive(false);
        itemForm->SetActive(!mShooter->GetIsItemSpecial());
    }
    if (mNextShooter) {
        mNextShooter->GetGameObject().SetName("nextShooter");
        mNextShooter->GetGameObject().SetActive(remainCount > 1);
    }
}

void BubblePuzzle::BallChange(bool isForce) {
    if (mItemShooter || !mShooter || mShooter->GetIsItemSpecial() || (!GetIsGameStart() && !isForce)) return;
    BubbleSound::Play(PuzzleSound::kSwap);
    // Completing a swap still under way runs its callback, which sets the state back to None, so a
    // quick second swap passes the test below. Moves under another id are not completed here and
    // make it refuse.
    Tweens::Complete(mSwapTweenId);
    if (mShooterState != ShooterState::Stay || mBallChangeState != BallChangeState::None) return;
    if (!mNextShooter || !mNextShooter->GetGameObject().ActiveSelf()) return;

    std::swap(mShooter, mNextShooter);
    const Sequence sequence = BeginSlotMove(mSwapTweenId);
    SlotMove{*kNextPosition, *kCurrentPosition, kForwardBend, GetIsShootScale()}.AddTo(sequence, *mShooter);
    SlotMove{*kCurrentPosition, *kNextPosition, kBackwardBend, GetIsNextScale()}.AddTo(sequence, *mNextShooter);
    // One sequence carries both bubbles, so they are seated together and the state is released
    // once.
    sequence.OnComplete([this] {
        SeatNext(mNextShooter.Get());
        CoAppearShooterCompleteCallback();
    });
    ShowReadyEffects();
    OnItemReset();
}

// Puts a booster in front of the queue: the current bubble steps back to the next slot, and the
// one waiting there is given up.
void BubblePuzzle::PushShooter(const BubbleData::Bubble& item) {
    RecycleBubble(std::exchange(mNextShooter, nullptr).Get());
    mNextShooterBubble.reset();
    if (mShooter) {
        const Sequence sequence = BeginSlotMove(mShooter->GameObjectUniqueIDStr());
        mNextShooter = mShooter;
        SlotMove{*kCurrentPosition, *kNextPosition, kPushedBend, GetIsShootScale()}.AddTo(sequence, *mNextShooter);
        sequence.OnComplete([this] {
            SeatNext(mNextShooter.Get());
            mBallChangeState = BallChangeState::None;
        });
        SetReadyEffect(mNextShooter.Get(), true);
    }
    mShooter = SpawnShooter(item);
    if (mShooter) PlaceAtSlot(*mShooter, *kCurrentPosition);
    // The booster brings its own shot. With 1 left the count becomes 2, so CheckActiveShooter,
    // called after this, keeps the pushed bubble visible.
    remainCount = TruncateTo(remainCount + 1.0);
    OnRemainCount(remainCount);
    CheckActiveShooter();
}

// Completing, not killing: the queue waits for the callback of the move before.
Sequence BubblePuzzle::BeginSlotMove(std::string_view id) {
    // Has to come before the assignment below: the callback of the completed move may set the
    // state to None, which would undo Change.
    Tweens::Complete(id);
    mBallChangeState = BallChangeState::Change;
    return Tweens::NewSequence().SetId(id).SetTarget(*this);
}

void BubblePuzzle::SeatCurrent(BubbleWidget* bubble) {
    if (!bubble) return;
    // The container goes home first. The bubble gets a world position below, and moving its parent
    // afterwards would carry it off the slot.
    kShooterUpDown->GetTransform().SetLocalPosition(Vec3(0));
    bubble->GetTransform().SetParent(&kShooterUpDown->GetTransform());
    bubble->GetTransform().SetPosition(kCurrentPosition->GetTransform().Position());
    bubble->GetTransform().SetLocalScale(Vec3(GetIsShootScale()));
    bubble->ParentHasChanged();
}

// Unlike SeatCurrent, leaves the scale as the move left it.
void BubblePuzzle::SeatNext(BubbleWidget* bubble) {
    if (!bubble) return;
    bubble->GetTransform().SetParent(&kShooterBoard->GetTransform());
    bubble->GetTransform().SetPosition(kNextPosition->GetTransform().Position());
    bubble->ParentHasChanged();
}

void BubblePuzzle::CoAppearShooterCompleteCallback() {
    SeatCurrent(mShooter.Get());
    mBallChangeState = BallChangeState::None;
}

// Accepts null, so callers can pass a slot that is empty. Bubbles that are not special are left
// untouched; a rocket's effect sits on its animator, that of the others on mBubbleEtc.
void BubblePuzzle::SetReadyEffect(BubbleWidget* bubble, bool isActive) {
    if (!bubble || !bubble->GetIsItemSpecial()) return;
    if (!bubble->GetIsRocketBubble()) {
        if (bubble->mBubbleEtc) bubble->mBubbleEtc->SetActive(isActive);
    } else if (bubble->animator) {
        bubble->animator->GetGameObject().SetActive(isActive);
    }
}

void BubblePuzzle::ShowReadyEffects() {
    SetReadyEffect(mShooter.Get(), true);
    if (mNextShooter && mNextShooter->GetGameObject().ActiveSelf()) SetReadyEffect(mNextShooter.Get(), false);
}

}  // namespace veldrane
