// What no longer hangs from an anchor leaves the board: bubbles fall, wings and creatures fly to free cells, and
// collectables fly to their counters.
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "platform/core/Random.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

// The first bubble's delay, and how much later each further one starts.
constexpr float kFirstFallSeconds = 0.1f;
constexpr float kFallStepSeconds = 0.01f;
// For a bubble that starts below its landing.
constexpr float kDefaultFallSeconds = 0.7f;
constexpr float kFallJitterSeconds = 0.015f;
// How far the middle of a flight strays sideways, in pixels.
constexpr float kFlightStray = 4;

// Somewhere over the landing of a falling bubble, and well inside the screen. In world space.
Vec3 DrawBonusPosition(float bubbleX, const Vec3& landing) {
    const float limit = 0.8f * BubblesFooter::PixWideRatio;
    const float x = std::clamp(Random::Range(bubbleX - 0.6f, bubbleX + 0.6f), -limit, limit);
    return {x, landing.y + Random::Range(0.2f, 0.4f), landing.z};
}

// A list that each fall adds to grows once for a drop, not step by step as its falls start.
template <class T>
void MakeRoom(std::vector<T>& list, size_t more) {
    const size_t needed = list.size() + more;
    if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
}

}  // namespace

void BubblePuzzle::SetUnlinkBubbles() {
    BubbleList unlinked;
    if (grid->GetRemainCount() > 0) {
        grid->GetUnLinkBubble(unlinked, mParkingState.mParkingPoint.y);
        if (unlinked.Count() == 0 || mShooterState != ShooterState::Wait) mShooterState = ShooterState::None;
    }
    TakeLoose(mMatchPump.mLoose, unlinked);
}

void BubblePuzzle::SetRotaryUnlinkBubbles() {
    if (grid->GetRemainCount() <= 0) return;
    BubbleList unlinked;
    grid->GetUnLinkBubble(unlinked, -1);
    // A shot that falls between its landing and its match is lost.
    if (unlinked.Contains(moveShooter)) moveShooter = nullptr;
    TakeLoose(mRotaryWheelPump, unlinked);
    Drop(mRotaryWheelPump, nullptr);
}

void BubblePuzzle::SetRotaryUnlinkHitBubble(BubbleWidget& bubble) {
    moveShooter = nullptr;
    mComboScore.dropCount = 1;
    bubble.mBubbleState = BubbleState::Drop;
    mRotaryWheelPump.mDropBubbles.push_back({bubble});
    Drop(mRotaryWheelPump, nullptr);
}

LooseBubbles::Fall BubblePuzzle::TakeOffBoard(BubbleWidget& bubble) {
    const BlockPoint point = bubble.GetIsPoint();
    bubble.mBubbleState = BubbleState::Drop;
    grid->Destroy(point);
    return {bubble, grid->DestroyCover(point), grid->DestroyCreator(point)};
}

void BubblePuzzle::TakeLoose(LooseBubbles& loose, const BubbleList& unlinked) {
    mComboScore.dropCount = unlinked.Count();
    for (const Ref<BubbleWidget>& bubble : unlinked) {
        const BubbleData::Bubble& info = bubble->mBubbleInfo;
        const LooseBubbles::Fall fall = TakeOffBoard(*bubble);
        const bool canFly = IsWingBalloon(info) || IsBossAIBubble(info);
        // A cover drags down even what could fly.
        if (fall.cover || (!canFly && !IsItemPlusBubble(info.t))) {
            grid->RemoveBossAI(*bubble);
            loose.mDropBubbles.push_back(fall);
            continue;
        }
        if (!canFly) {
            loose.mItemPlusBubbles.push_back(bubble);
        } else if (CrossBoard::BossAIBubble_IsDead(*bubble)) {
            grid->RemoveBossAI(*bubble);
        } else {
            loose.mWingBubbles.push_back(bubble);
        }
        if (fall.creator) loose.mDropBubbles.push_back({fall.creator});
    }
}

void BubblePuzzle::Drop(LooseBubbles& loose, ReturnTime returnTime) {
    if (!loose.mWingBubbles.empty()) AnimationWing(loose);
    for (const Ref<BubbleWidget>& item : loose.mItemPlusBubbles) {
        Run("CoAnimationOvergo",
            item->CoAnimationOvergo(1, false, Then<&BubblePuzzle::CoAnimationMatch3CompleteFunc>()));
    }
    if (!loose.mDropBubbles.empty()) {
        StartFalls(loose.mDropBubbles, std::move(returnTime));
    } else if (returnTime) {
        returnTime(0);
    }
    loose.Clear();
}

void BubblePuzzle::AnimationWing(LooseBubbles& loose) {
    PointList points;
    for (const Ref<BubbleWidget>& wing : loose.mWingBubbles) {
        if (points.Count() == 0) grid->GetEdgeBubblePointsInScreen(points);
        // With no free cell at the edge it stays where it was, unless that has been taken too.
        BlockPoint point = wing->GetIsPoint();
        if (points.Count() > 0) {
            const int index = Random::Range(0, points.Count());
            point = points[index];
            points.RemoveAt(index);
        } else if (grid->Get(point)) {
            grid->RemoveBossAI(*wing);
            loose.mDropBubbles.push_back({wing});
            continue;
        }
        wing->SetDepthOffset(0);
        FlyToCell(*wing, point);
    }
    BubbleSound::Play(BubbleSound::WING);
}

// The cell is the bubble's from now on, while it is still on its way there.
void BubblePuzzle::FlyToCell(BubbleWidget& bubble, BlockPoint point) {
    grid->SetRotaryToWheel(point, bubble);
    bubble.mBubbleState = BubbleState::Fly;
    const Vec3 start = bubble.GetTransform().LocalPosition();
    const Vec3 end = BubblesFooter::CellPosition(point);
    Vec3 middle = (start + end) * 0.5f;
    middle.x = Random::Range(middle.x - kFlightStray, middle.x + kFlightStray);
    middle.x = std::max(static_cast<float>(minX), std::min(middle.x, static_cast<float>(maxX)));
    Run("CoFly", bubble.CoFly({start, middle, end}));
}

// Gives the seconds that the fall takes after its delay.
float BubblePuzzle::StartFall(const LooseBubbles::Fall& fall, float delay) {
    BubbleWidget& bubble = *fall.bubble;
    Transform& layer = kDropPosition->GetTransform();
    Unmatch(bubble);

    const Vec3 world = bubble.GetTransform().Position();
    // Moving keeps the world pose, and tells the widgets below that their panel may have changed.
    const std::array<const Ref<BubbleWidget>*, 3> parts{&fall.cover, &fall.creator, &fall.bubble};
    for (const Ref<BubbleWidget>* part : parts) {
        if (BubbleWidget* widget = part->Get()) widget->GetTransform().SetParent(&layer);
    }
    // Where the move put it in the layer's space.
    const Vec3 start = bubble.GetTransform().LocalPosition();
    const Vec3 end{0, Random::Range(0.0f, BubblesFooter::PixelF * 0.5f), 0};
    const float exactTime = BubbleWidget::GetDropTime(start.y - end.y);
    const float fallTime =
        (exactTime > 0 ? exactTime : kDefaultFallSeconds) + Random::Range(-kFallJitterSeconds, kFallJitterSeconds);
    mComboScore.dropComboPositions.push_back(DrawBonusPosition(world.x, layer.Position()));
    mComboScore.dropScore += bubble.mDropScore;

    for (const Ref<BubbleWidget>* part : parts) {
        BubbleWidget* widget = part->Get();
        if (!widget) continue;
        StartFlight(
            mDropCoroutines, *widget,
            widget->CoAnimationDrop(delay, fallTime, start, end, Then<&BubblePuzzle::CoDropBubbleCompleteFunc>()));
    }
    return fallTime;
}

void BubblePuzzle::StartFalls(std::vector<LooseBubbles::Fall>& falls, ReturnTime returnTime) {
    MakeRoom(mDropCoroutines, falls.size());
    MakeRoom(mComboScore.dropComboPositions, falls.size());
    float delay = kFirstFallSeconds;
    float fallTime = 0;
    int soundCount = 0;
    for (const LooseBubbles::Fall& fall : falls) {
        // The other kinds land with a sound of their own.
        if (IsOneOf<BubbleType::Normal, BubbleType::LargeBalloon>(fall.bubble->mBubbleInfo.t)) ++soundCount;
        fallTime = StartFall(fall, delay);
        delay += kFallStepSeconds;
    }
    Run("CoDropBubble", CoDropBubble(delay, fallTime, soundCount, std::move(returnTime)));
}

// The turn goes on as soon as the falls have begun.
Routine BubblePuzzle::CoDropBubble(float delay, float fallTime, int soundCount, ReturnTime returnTime) {
    co_yield CoroutineTool::waitForEndOfFrame;
    if (returnTime) returnTime(delay);
    co_yield CoroutineTool::GetWaitForSeconds(fallTime);
    if (soundCount > 0) BubbleSound::Play(PuzzleSound::ForCount(soundCount));
}

// At the end of a level everything falls. Gives the seconds from the first start to the last landing.
float BubblePuzzle::DropAllBubbles(const BubbleList& bubbles) {
    MakeRoom(mDropCoroutines, static_cast<size_t>(bubbles.Count()));
    MakeRoom(mComboScore.dropComboPositions, static_cast<size_t>(bubbles.Count()));
    float delay = kFirstFallSeconds;
    float longest = kFirstFallSeconds;
    for (const Ref<BubbleWidget>& bubble : bubbles) {
        grid->RemoveBossAI(*bubble);
        longest = std::max(longest, delay + StartFall(TakeOffBoard(*bubble), delay));
        delay += kFallStepSeconds;
    }
    return longest - kFirstFallSeconds;
}

void BubblePuzzle::CoDropBubbleCompleteFunc(BubbleWidget& bubble, int points) {
    ForgetFlight(mDropCoroutines, bubble);
    RecycleBubble(&bubble);
    if (!GetIsGamePending()) Credit(points);
}

}  // namespace veldrane
