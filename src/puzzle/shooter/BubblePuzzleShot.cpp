// The shot: its path and parking cell, its flight, and its impact.
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/decorations/ItemBubbleHandler.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

// A shot that bounces more often than this is lost.
constexpr int kMaxReflections = 20;
constexpr float kPointsPerSecond = 90;
// In world units: the height of the screen.
constexpr float kRocketFlameDistance = 2;

// How far, in cells, a bubble one cell from the impact is pushed.
constexpr float kImpactPush = 0.12f;
constexpr float kPushSeconds = 0.18f;
constexpr float kSettleSeconds = 0.3f;

float CellSize() { return BubblesFooter::PixelSizeF * BubblesFooter::zoom; }

// The distance between two points of the path.
float PathStep() { return BubblesFooter::coordinate.SizeX() * 0.5f; }

int LaunchSound(int type) {
    if (BubbleKinds::IsBombBubble(type)) return BubbleSound::LAUNCH_BOMB;
    return BubbleKinds::IsRainbowBubble(type) ? BubbleSound::LAUNCH_RAINBOW : BubbleSound::LAUNCH_BUBBLE;
}

void Bounce(BubbleWidget& bubble, const Vec3& push) {
    const Vec3 home = BubblesFooter::CellPosition(bubble.GetIsPoint());
    Transform& transform = bubble.GetTransform();
    Tweens::Complete(bubble.GameObjectUniqueIDStr());
    Tweens::NewSequence()
        .SetId(bubble.GameObjectUniqueIDStr())
        .Append(Tweens::LocalMove(transform, home + push, kPushSeconds).SetEase(Ease::InSine))
        .Append(Tweens::LocalMove(transform, home, kSettleSeconds).SetEase(Ease::OutSine).SetSnapping());
}

// Only the top row holds a bubble up, so a shot flies on behind the top of the screen while the board reaches up there:
// stopped at the screen's edge, it would park in a cell that hangs from nothing and fall.
float PathCeiling(const CrossBoard& board, float screenCeiling) {
    const Vec3 topRow = board.GetTransform().TransformPoint(BubblesFooter::CellPosition({0, 0}));
    const float y = board.TopSticker->GetTransform().InverseTransformPoint(topRow).y;
    return std::max(screenCeiling, y + BubblesFooter::coordinate.SizeY());
}

}  // namespace

Vec3 BubblePuzzle::ShooterSpot() const { return grid->GetStickerPosition(kCurrentPosition->GetTransform()); }

float BubblePuzzle::CeilingY() const { return mTouchCtrl.mTouchBoard.YMax() + BubblesFooter::coordinate.SizeY(); }

// Only the wall ahead is tested: a point that rounding left a hair outside the one behind would bounce again and
// escape.
std::optional<Vec3> BubblePuzzle::HitWall(const Vec3& from, const Vec3& to, float wallTop) const {
    const float radius = BubblesFooter::PixelBall * BubblesFooter::zoom;
    const float x = to.x < from.x ? static_cast<float>(minX) + radius : static_cast<float>(maxX) - radius;
    const Vec3 hit = BubblesFooter::GetIntersectPoint(from, to, {x, mTouchCtrl.mTouchBoard.y}, {x, wallTop});
    return NearlyEqual(hit, Vec3(0)) ? std::nullopt : std::optional(hit);
}

// Walks the aim until a bubble or the top stops it, noting each point and its cell. Gives the last direction.
Vec3 BubblePuzzle::TracePath(PointList& cells) {
    const float ceiling = PathCeiling(*grid, CeilingY());
    const float wallTop = ceiling + BubblesFooter::coordinate.SizeY();
    const Transform& sticker = grid->TopSticker->GetTransform();
    Vec3 direction = mShooterDirection;
    for (Vec3 point = ShooterSpot(); point.y < ceiling;) {
        const Vec3 next = point + direction * PathStep();
        // With no aim, or on a board without a size, the walk would never end.
        if (!(next.y > point.y)) break;
        const std::optional<Vec3> wall = HitWall(point, next, wallTop);
        if (wall) {
            direction.x = -direction.x;
            mBounceSound.push_back(static_cast<int>(mLeadMovePath.size()));
            ++reflectCount;
        }
        const bool isBlocked = grid->IsCollidingBubble(point, next) || (wall && grid->IsCollidingBubble(point, *wall));
        if (isBlocked || reflectCount > kMaxReflections) break;

        point = wall.value_or(next);
        mLeadMovePath.push_back(sticker.TransformPoint(point));
        const BlockPoint cell = grid->GetPointAt(point);
        cells.Add(BubblesFooter::coordinate.CorrectPoint({std::max(cell.x, 0), cell.y}));
    }
    return direction;
}

bool BubblePuzzle::CanParkAt(BlockPoint point) const {
    if (!grid->IsValidPoint(point)) return false;
    const BubbleWidget* bubble = grid->Get(point);
    const BubbleWidget* cover = grid->GetCover(point);
    return !bubble || CrossBoard::IsOvergoType(cover, *bubble) || CrossBoard::IsReplaceableType(cover, *bubble);
}

void BubblePuzzle::SetParkingPosition() {
    reflectCount = 0;
    mLeadMovePath.clear();
    mBounceSound.clear();
    PointList cells;
    const Vec3 direction = TracePath(cells);

    int length = cells.Count();
    while (length > 0 && !CanParkAt(cells[length - 1])) --length;
    mLeadMovePath.resize(static_cast<size_t>(length));
    // Without a free cell on the path, the last parking cell stands.
    if (length > 0) mParkingState.mParkingPoint = cells[length - 1];
    mParkingState.mParkingPosition = BubblesFooter::CellPosition(mParkingState.mParkingPoint) + direction * PathStep();
}

void BubblePuzzle::Shoot() {
    ++commonShootCount;
    mShooterState = ShooterState::None;
    const int level = mLevelSerial;
    const bool isItem = UseItem();
    if (level != mLevelSerial) return;

    moveShooter = isItem ? mItemShooter : std::exchange(mShooter, nullptr);
    if (moveShooter->GetIsRocketBubble()) return FireRocket(*moveShooter);
    Run("CoShoot", CoShoot(moveShooter, static_cast<float>(mLeadMovePath.size()) / kPointsPerSecond));
}

// A rocket does not fly: its flame does, and the match takes what lies on the line.
void BubblePuzzle::FireRocket(BubbleWidget& rocket) {
    if (ItemBubbleHandler* flame = ItemBubbleHandler::CreateRocketShock(kEffectBoard.Get())) {
        flame->PlayRocketShock(kCurrentPosition->GetTransform().Position(), mShooterDirection, kRocketFlameDistance);
    }
    BubbleSound::Play(BubbleSound::LAUNCH_ROCKET);
    rocket.mBubbleInfo.x = -1;
    rocket.mBubbleInfo.y = -1;
    mShooterState = ShooterState::Park;
}

Routine BubblePuzzle::CoShoot(Ref<BubbleWidget> shot, float parkTime) {
    BubbleSound::Play(LaunchSound(shot->mBubbleInfo.t));
    shot->StartTail();
    shot->GetTransform().SetLocalScale(Vec3(1));
    const Vec3 sweep = Normalized(mShooterDirection) * CellSize();
    const float interval = parkTime / static_cast<float>(std::max<size_t>(mLeadMovePath.size(), 1));

    float elapsed = 0;
    bool isBlocked = false;
    for (size_t i = 0; i < mLeadMovePath.size(); ++i) {
        shot->GetTransform().SetPosition(mLeadMovePath[i]);
        if (std::ranges::count(mBounceSound, static_cast<int>(i)) > 0) BubbleSound::Play(BubbleSound::EDGE);
        if (!isBlocked) isBlocked = PassThrough(mLeadMovePath[i], sweep);
        while (elapsed < static_cast<float>(i) * interval) {
            co_yield kNextFrame;
            elapsed += Time::Delta();
        }
    }
    Land(*shot);
    mShooterState = ShooterState::Park;
}

// Collects what the shot flies through at this point. True once it touches a bubble that would stop it.
bool BubblePuzzle::PassThrough(const Vec3& worldPoint, const Vec3& sweep) {
    const Vec3 point = grid->TopSticker->GetTransform().InverseTransformPoint(worldPoint);
    BubbleList passed;
    const bool isBlocked = grid->GetCollidingArea(passed, point - sweep * 0.5f, point + sweep * 0.5f);
    for (const Ref<BubbleWidget>& bubble : passed) {
        Consume(*bubble, "CoAnimationOvergo", Then<&BubblePuzzle::CoAnimationMatchCompleteFunc>());
    }
    return isBlocked;
}

void BubblePuzzle::Consume(BubbleWidget& bubble, std::string_view label, Completion completion) {
    const BlockPoint point = bubble.GetIsPoint();
    if (BubbleWidget* cover = grid->GetCover(point); cover && IsDeleteCover(*cover, bubble)) {
        RecycleBubble(grid->DestroyCover(point));
    }
    grid->Destroy(point);
    Run(label, bubble.CoAnimationOvergo(1, true, std::move(completion)));
}

void BubblePuzzle::Land(BubbleWidget& shot) {
    if (reflectCount > kMaxReflections) {
        moveShooter = nullptr;
        return RecycleBubble(&shot);
    }
    shot.StopTail();
    shot.GetTransform().SetLocalScale(Vec3(1));

    const BlockPoint point = mParkingState.mParkingPoint;
    // A wheel or a creature has filled the cell during the flight.
    if (!CanParkAt(point)) return SetRotaryUnlinkHitBubble(shot);
    if (BubbleWidget* occupant = grid->Get(point); occupant && !occupant->GetIsGhostDisable()) {
        Consume(*occupant, "CoAnimationOvergoParking", Then<&BubblePuzzle::CoAnimationMatch3CompleteFunc>());
    }
    grid->Set(point, shot);
}

void BubblePuzzle::Park() {
    mShooterState = ShooterState::None;
    remainCount = std::max(remainCount - 1, 0);
    OnRemainCount(remainCount);
    OnMoveLeft(remainCount);
    InitComboScore();
    BounceBubbles();
    mMatchPump.ResetPump();
    mCurrentPump = &mMatchPump;
    grid->BossAIBubble_CheckHitted(moveShooter.Get());
    ForgetAim();
}

// The bubbles around the impact give way, the nearer the further; the shot itself overshoots.
void BubblePuzzle::BounceBubbles() {
    const Vec3 impact = mParkingState.mParkingPosition;
    PointList points;
    BubblesFooter::GetNeighbor2Points(points, mParkingState.mParkingPoint, 2);
    for (const BlockPoint point : points) {
        BubbleWidget* bubble = grid->Get(point);
        if (!bubble || bubble->GetIsFly()) continue;
        const Vec3 away = bubble->GetTransform().LocalPosition() - impact;
        const float distance = glm::length(away);
        if (!(distance > 0)) continue;

        const float sign = moveShooter == bubble ? -1 : 1;
        const Vec3 push = Normalized(away) * (sign * CellSize() / distance) * (CellSize() * kImpactPush);
        Bounce(*bubble, push);
        if (BubbleWidget* cover = grid->GetCover(point)) Bounce(*cover, push);
    }
}

}  // namespace veldrane
