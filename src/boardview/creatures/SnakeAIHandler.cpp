/*
 * Places a turning ring of shields every frame, lets the first one in a shot's path take the hit,
 * and regrows broken ones on later turns. OnDataExchange sets how many of the fixed slots are in
 * use, and the ring, the hit test and the regrowth run over that many. WasAttacked tests them
 * against the shot still held in the puzzle's moveShooter and answers whether the snake is hurt.
 * Break stamps a shield with a tick, and Cast compares those stamps to pick the one that returns.
 * The alive flag, not the sprite's fade, decides whether a shield counts.
 */
#include "boardview/creatures/SnakeAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Time.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<SnakeAIHandler> kSnakeAIHandlerType;

constexpr int kHitSound = 904;
constexpr int kBounceSound = 850;
constexpr int kEyeFramesPerSecond = 4;
constexpr int kEyeStep = 1;
constexpr int kShieldStep = 4;
constexpr int kShieldWidth = 120;
constexpr float kRingRadius = 130;
// Six shields close the circle, as 6 * 60 = 360.
constexpr float kShieldSpacingDegrees = 60;
// A full turn takes 360 / 12 = 30 seconds.
constexpr float kRingDegreesPerSecond = 12;
// A shot passing nearer than this to a shield, in board pixels at scale 1, is stopped.
constexpr float kShieldReach = kShieldWidth * 0.6f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kBrokenFadeSeconds = 0.12f;
constexpr float kRegrowPop = 2;

}  // namespace

void SnakeAIHandler::Describe(Type<SnakeAIHandler>& type) { type.Base<EntityAIHandler>(); }

SnakeAIHandler* SnakeAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<SnakeAIHandler>(parent, "addons/pembas/SnakeAICreator");
}

void SnakeAIHandler::OnCreate() {
    FindParts("SNAKE");
    if (mAnimCtrl) {
        mAnimCtrl->SetPrefix("spell-");
        CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
    }
    mEyeSprite = K2UIPrefs::FindCallSprite(GetGameObject(), "SNAKE/eye");
    mEyeCtrl = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "SNAKE/eye");
    if (mEyeCtrl) CrossBoard::BossAIBubble_PlayAnimation(*mEyeCtrl, "eye-", true, kEyeFramesPerSecond);
    for (int i = 0; i < MAXSHIELDS; ++i) {
        Shield& shield = mShields[static_cast<size_t>(i)];
        shield.mSprite = K2UIPrefs::FindCallSprite(GetGameObject(), fmt::format("SHIELD/sh-{}", i + 1));
        shield.mIsAlive = true;
        shield.normal = {0, 1, 0};
    }
}

void SnakeAIHandler::OnDataExchange() {
    const Row row = TakeRow(BubbleType::Snake, {.coverCount = 6});
    // There are eight shields to use.
    COVER_ROUND = std::clamp(row.coverCount, 0, MAXSHIELDS);
    mHitRound = 2;
    mShieldRotate = 0;
    for (int i = 0; i < MAXSHIELDS; ++i) {
        Shield& shield = mShields[static_cast<size_t>(i)];
        // With a count of 4, shields 0 to 3 are alive and 4 to 7 are faded out and take no part.
        shield.mIsAlive = i < COVER_ROUND;
        if (!shield.mSprite) continue;
        TwxExtension::DOFade(*shield.mSprite, shield.mIsAlive ? 1 : 0, kFadeSeconds);
        if (shield.mIsAlive) shield.mSprite->SetWidth(kShieldWidth);
    }
    Restart("CoSnakeBlink", CoBlink(mEyeCtrl));
}

void SnakeAIHandler::OnSetSpriteDepth(int depth) {
    if (mEyeSprite) mEyeSprite->SetDepth(depth + kEyeStep);
    for (const Shield& shield : mShields) {
        if (shield.mSprite) shield.mSprite->SetDepth(depth + kShieldStep);
    }
}

void SnakeAIHandler::OnUpdate() {
    SetShieldCircle();
    mShieldRotate += kRingDegreesPerSecond * Time::Delta();
    // One subtraction is enough while a frame lasts less than a full turn: 359.9 + 0.2 becomes
    // 0.1.
    if (mShieldRotate > 360) mShieldRotate -= 360;
}

// Moves broken shields too, so that one growing back is already at its place in the ring. The
// normal is kept current even for a shield without a sprite.
void SnakeAIHandler::SetShieldCircle() {
    for (int i = 0; i < COVER_ROUND; ++i) {
        Shield& shield = mShields[static_cast<size_t>(i)];
        const float angle = glm::radians(mShieldRotate + kShieldSpacingDegrees * static_cast<float>(i));
        const Vec3 place{kRingRadius * std::cos(angle), kRingRadius * std::sin(angle), 0};
        shield.normal = Normalized(place);
        if (!shield.mSprite) continue;
        Transform& transform = shield.mSprite->GetTransform();
        transform.SetLocalPosition(place);
        // At the top of the ring the angle is 90 degrees and the sprite stands unturned.
        transform.SetLocalRotation(RotationAboutZ(glm::degrees(angle) - 90));
    }
}

// Returns whether the hit hurts the snake. Without a shot it does not; with no shields in use, or
// nothing to measure against, it does. Otherwise the first live shield near the line from shot to
// carrier takes the hit, and only a blast still gets through.
bool SnakeAIHandler::WasAttacked() {
    BubblePuzzle* puzzle = Puzzle();
    BubbleWidget* shot = puzzle ? puzzle->moveShooter.Get() : nullptr;
    if (!shot) return false;
    const BubbleWidget* carrier = mBubbleParent.Get();
    const bool special = IsBlast(carrier);
    if (COVER_ROUND <= 0 || !carrier || !puzzle->grid) return true;

    const Vec3 from = shot->GetTransform().LocalPosition();
    const Vec3 to = carrier->GetTransform().LocalPosition();
    // Follows the snake's own scale: 120 * 0.6 = 72 pixels at scale 1, 36 at scale 0.5.
    const float reach = kShieldReach * GetTransform().LocalScale().x;
    const Transform& board = puzzle->grid->GetTransform();
    for (int i = 0; i < COVER_ROUND; ++i) {
        Shield& shield = mShields[static_cast<size_t>(i)];
        if (!shield.mIsAlive || !shield.mSprite) continue;
        // The line's ends are positions on the board, so the shield's world position is brought
        // into the board's space before measuring.
        const Vec3 at = board.InverseTransformPoint(shield.mSprite->GetTransform().Position());
        if (!(BubblesFooter::GetDistancePointToLine(Vec2(at), Vec2(from), Vec2(to)) < reach)) continue;

        if (shot->GetIsNormal()) {
            // Cleared before the bounce, so that a further call finds no shot to judge and returns
            // false.
            puzzle->moveShooter = nullptr;
            BubbleSound::Play(kBounceSound);
            puzzle->BossAIBubble_Bouncing(*shot, shield.normal);
        }
        // One shield at most breaks per call. A shot that is not normal breaks it too, but is not
        // bounced.
        Break(shield);
        return special;
    }
    return true;
}

void SnakeAIHandler::Break(Shield& shield) {
    shield.mIsAlive = false;
    shield.mTick = Clock::TickCount();
    // The shield must have a sprite, which WasAttacked checks. The fade starts from the flash's
    // callback, where the sprite may be gone already.
    TwxExtension::DOHittedColor(*shield.mSprite, kHitRed, [sprite = shield.mSprite] {
        if (sprite) TwxExtension::DOFade(*sprite, 0, kBrokenFadeSeconds);
    });
}

void SnakeAIHandler::SpellCast() {
    if (IsBusy()) return;
    // A hit needs no answer: the shields were its answer.
    mBeHit = false;
    const auto used = std::span(mShields).first(static_cast<size_t>(COVER_ROUND));
    // With no shields in use this is true as well, so the count moves only while a used shield is
    // broken.
    if (std::ranges::all_of(used, &Shield::mIsAlive)) return;
    if (Advance(mCastRoundCount, FOG_ROUND)) Cast();
}

void SnakeAIHandler::Cast() {
    const uint32_t now = Clock::TickCount();
    Shield* oldest = nullptr;
    uint32_t oldestAge = 0;
    for (int i = 0; i < COVER_ROUND; ++i) {
        Shield& shield = mShields[static_cast<size_t>(i)];
        // Ticks wrap, so ages are unsigned differences.
        const uint32_t age = now - shield.mTick;
        // Broken at tick 0xFFFFFFF0 and seen at 0x10, a shield has age 32. One broken in this very
        // tick has age 0 and is passed over.
        if (shield.mIsAlive || age <= oldestAge) continue;
        oldest = &shield;
        oldestAge = age;
    }
    if (!oldest) return;
    oldest->mIsAlive = true;
    oldest->mTick = now;
    if (!oldest->mSprite) return;
    TwxExtension::DOFade(*oldest->mSprite, 1, kFadeSeconds);
    TwxExtension::DOPopFastScale(oldest->mSprite->GetGameObject(), kRegrowPop);
}

void SnakeAIHandler::OnHitted() {
    FlashHit(kHitSound);
    if (!IsDead()) return;
    for (int i = 0; i < COVER_ROUND; ++i) {
        Shield& shield = mShields[static_cast<size_t>(i)];
        shield.mIsAlive = false;
        if (shield.mSprite) TwxExtension::DOFade(*shield.mSprite, 0, kFadeSeconds);
    }
}

}  // namespace veldrane
