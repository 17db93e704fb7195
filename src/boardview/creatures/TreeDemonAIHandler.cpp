/*
 * Reaches out for one nearby bubble per spell and keeps each in a hand until it pops, is let go or
 * the tree dies. SpellCast starts the coroutine while fewer than GRABS_ROUND hands are full; the
 * coroutine picks a bubble, fills a free hand and stretches its sprite. A hold has two ends, the
 * hand's mGrab and the bubble's mBossAIObj, and LetGo clears both. OnMatchHitted turns the pop of
 * a held bubble into damage by opening mCanBeHitted just for that one hit.
 */
#include "boardview/creatures/TreeDemonAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Random.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "services/GameDefine.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<TreeDemonAIHandler> kTreeDemonAIHandlerType;

// How far the pupil moves, in pixels.
constexpr Vec3 kPupilReach{16, -8, 0};
constexpr int kGrabSound = 805;
constexpr int kPopSound = 901;
constexpr int kSpellFramesPerSecond = 6;
// Stays above zero, so that the sprite keeps a visible width of its own.
constexpr int kGrabRings = 2;
// An empty hand is a stub this wide.
constexpr int kEmptyHandWidth = 2;
constexpr float kReachSeconds = 0.6f;
constexpr float kWithdrawSeconds = 2;
constexpr float kHandFadeSeconds = 0.1f;
constexpr float kEyeRedSeconds = 0.12f;
constexpr int kHandStep = -1;
constexpr int kEyeStep = 1;
constexpr int kPupilStep = 2;

}  // namespace

void TreeDemonAIHandler::Describe(Type<TreeDemonAIHandler>& type) { type.Base<EntityAIHandler>(); }

TreeDemonAIHandler* TreeDemonAIHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<TreeDemonAIHandler>(parent, "addons/pembas/TreeAICreator");
}

void TreeDemonAIHandler::OnCreate() {
    FindParts("TREE");
    for (int i = 0; i < MAX_GRABS; ++i) {
        TreeAIGrab& hand = mTreeGrabs[static_cast<size_t>(i)];
        hand.mIndex = i;
        hand.mGrab = nullptr;
        hand.mSprite = K2UIPrefs::FindCallLazySprite(GetGameObject(), fmt::format("HAND/Size-{}/Hip", i + 1));
        if (hand.mSprite) hand.mSprite->SetWidth(kEmptyHandWidth);
    }
    mEye = K2UIPrefs::FindCallLazySprite(GetGameObject(), "TREE/eye");
    mEye2 = K2UIPrefs::FindCallLazySprite(GetGameObject(), "TREE/eye/01");
}

void TreeDemonAIHandler::OnDataExchange() {
    const Row row = TakeRow(BubbleType::Tree, {.coverCount = 6});
    // At most one hand per slot: a row asking for 12 gives 8, and a negative count gives 0, with
    // which the tree never grabs.
    GRABS_ROUND = std::clamp(row.coverCount, 0, MAX_GRABS);
    mHitRound = 2;
    mCanBeHitted = false;
    for (WdgtLazyTexture* eye : {mEye.Get(), mEye2.Get()}) {
        // Undoes the red that OnDeadEffect leaves on the eye.
        if (eye) eye->SetColor(kWhite);
    }
    // A reused tree starts with empty hands.
    for (TreeAIGrab& hand : mTreeGrabs) {
        // Frees the old bubbles first, so that none still names this tree as its holder.
        LetGo(hand);
        if (!hand.mSprite) continue;
        // A withdrawal or fade still running would otherwise go on changing the width and alpha
        // set below.
        Tweens::Kill(*hand.mSprite);
        hand.mSprite->SetAlpha(1);
        hand.mSprite->SetWidth(kEmptyHandWidth);
    }
}

void TreeDemonAIHandler::OnSetSpriteDepth(int depth) {
    for (const TreeAIGrab& hand : mTreeGrabs) {
        if (hand.mSprite) hand.mSprite->SetDepth(depth + kHandStep);
    }
    if (mEye) mEye->SetDepth(depth + kEyeStep);
    if (mEye2) mEye2->SetDepth(depth + kPupilStep);
}

// The product is taken component by component, so for a unit vector the pupil stays on an ellipse
// half as high as it is wide.
void TreeDemonAIHandler::SetEyePosition(const Vec3& direction) {
    if (mEye2) mEye2->GetTransform().SetLocalPosition(kPupilReach * direction);
}

// Counted from the hands each time, so there is no separate counter to keep in step with them.
int TreeDemonAIHandler::HeldCount() const {
    return static_cast<int>(std::ranges::count_if(mTreeGrabs, [](const TreeAIGrab& hand) { return !!hand.mGrab; }));
}

void TreeDemonAIHandler::SpellCast() {
    if (IsBusy()) return;
    // The bounce does not use up the turn: the tree may still grab afterwards. The flag is cleared
    // even if there is no carrier to bounce.
    if (std::exchange(mIsNeighborPark, false) && mBubbleParent) BounceExpo();
    // Leaves before the count moves, so that the wait for the next grab goes on from where it
    // stood once a hand is free.
    if (HeldCount() >= GRABS_ROUND) return;
    if (Advance(mCastRoundCount, FOG_ROUND)) Cast();
}

void TreeDemonAIHandler::Cast() {
    if (Puzzle() && mBubbleParent) StartSpell("CoTreeAnimation", CoTreeAnimation());
}

void TreeDemonAIHandler::BounceExpo() {
    if (BubbleWidget* carrier = mBubbleParent.Get())
        PushAndSquash(carrier->GetTransform(), carrier->GameObjectUniqueIDStr());
}

Routine TreeDemonAIHandler::CoTreeAnimation() {
    if (!mAnimCtrl) co_return;
    mIsSpellCast = true;
    co_yield CoroutineTool::waitForEndOfFrame;

    CrossBoard::BossAIBubble_PlayAnimation(*mAnimCtrl, "spell-", false, kSpellFramesPerSecond);
    co_yield CoroutineTool::waitForSeconds_0_2;

    BubbleList candidates;
    const BubblePuzzle* puzzle = Puzzle();
    // Looked up after the waits, because the carrier or the puzzle may have gone in the meantime.
    if (mBubbleParent && puzzle && puzzle->grid) {
        PointList points;
        BubblesFooter::GetNeighbor2Points(points, mBubbleParent->GetIsPoint(), kGrabRings);
        for (const BlockPoint point : points) {
            BubbleWidget* bubble = puzzle->grid->Get(point);
            // Its own bubbles are left out, or two hands could hold the same one.
            if (!bubble || bubble->mBossAIObj == this) continue;
            if (CrossBoard::IsCoverableColorType(bubble->mBubbleInfo.t)) candidates.Add(bubble);
        }
    }
    if (candidates.Count() > 0) {
        BubbleSound::Play(kGrabSound);
        BubbleWidget& bubble = *candidates[Random::Range(0, candidates.Count())];
        // GRABS_ROUND is never above the number of hands, so a spell begun by SpellCast had one
        // free; the search still allows for none.
        const auto free = std::ranges::find_if(mTreeGrabs, [](const TreeAIGrab& hand) { return !hand.mGrab; });
        if (free != mTreeGrabs.end()) {
            // Taking a bubble from another creature ends that one's hold.
            bubble.mBossAIObj = this;
            free->mGrab = bubble;
            if (mBubbleParent) Reach(*free, bubble);
        }
        co_yield CoroutineTool::waitForSeconds_1;
    }
    mIsSpellCast = false;
}

// Turns the hand towards the bubble and widens it to touch. It works from cell positions, so a
// bubble in the middle of a bounce does not bend the aim. The carrier must be present, which the
// caller checks.
void TreeDemonAIHandler::Reach(TreeAIGrab& hand, const BubbleWidget& bubble) {
    if (!hand.mSprite) return;
    const Vec3 apart =
        BubblesFooter::CellPosition(bubble.GetIsPoint()) - BubblesFooter::CellPosition(mBubbleParent->GetIsPoint());
    const float length = glm::length(apart);
    const float scale = GetTransform().LocalScale().x;
    // Two equal positions give no direction, so the hand keeps the rotation it had.
    if (length > 0) {
        const float degrees = glm::degrees(std::atan2(apart.y, apart.x));
        hand.mSprite->GetTransform().SetLocalRotation(RotationAboutZ(degrees));
    }
    // Half a cell is added to pass the bubble's centre, and the division turns board pixels into
    // the tree's own. With cells 80 wide, a distance of 160 and scale 0.5 this is (160 + 40) / 0.5
    // = 400.
    const float reach = scale != 0 ? std::floor((length + BubblesFooter::coordinate.SizeX() / 2) / scale) : 0;
    TwxExtension::DOSpriteWidth(*hand.mSprite, reach, kReachSeconds);
}

void TreeDemonAIHandler::LetGo(TreeAIGrab& hand) {
    // Another creature may have taken the bubble since, and its hold must stay.
    if (BubbleWidget* bubble = hand.mGrab.Get(); bubble && bubble->mBossAIObj == this) bubble->mBossAIObj = nullptr;
    hand.mGrab = nullptr;
}

void TreeDemonAIHandler::OnMatchHitted(BubbleWidget& bubble) {
    BubbleSound::Play(kPopSound);
    const auto hand = std::ranges::find_if(mTreeGrabs, [&](const TreeAIGrab& grab) { return grab.mGrab == &bubble; });
    if (hand == mTreeGrabs.end()) return;
    // WasAttacked reads this flag, so it has to be set before Hitted and cleared right after; left
    // on, every other hit would hurt the tree too.
    mCanBeHitted = true;
    mIsNeighborPark = false;
    Hitted(GameDefine::attackSpin);
    mCanBeHitted = false;
    if (!hand->mSprite) {
        hand->mGrab = nullptr;
        return;
    }
    TwxExtension::DOSpriteWidth(*hand->mSprite, kEmptyHandWidth, kWithdrawSeconds);
    // The callback runs later, so it keeps references and an index instead of pointers. It empties
    // the hand only if that still holds the same bubble, since a reused tree may have grabbed
    // another by then.
    TwxExtension::DOHittedColor(*hand->mSprite, kHitRed, [tree = Ref(*this), index = hand->mIndex, held = Ref(bubble)] {
        if (!tree) return;
        TreeAIGrab& grab = tree->mTreeGrabs[static_cast<size_t>(index)];
        if (grab.mGrab == held) grab.mGrab = nullptr;
    });
}

bool TreeDemonAIHandler::WasAttacked() { return IsBlast(mBubbleParent.Get()) || mCanBeHitted; }

void TreeDemonAIHandler::OnHitted() {
    if (mSprite) TwxExtension::DOHittedColor(*mSprite, kHitRed);
    if (!IsDead()) return;
    for (TreeAIGrab& hand : mTreeGrabs) {
        if (hand.mSprite) TwxExtension::DOFade(*hand.mSprite, 0, kHandFadeSeconds);
        // Ends the holds at death, so that the bubbles no longer name a dead tree.
        LetGo(hand);
    }
}

void TreeDemonAIHandler::OnDeadEffect() {
    BubbleWidget* carrier = mBubbleParent.Get();
    if (!carrier) return;
    for (const TreeAIGrab& hand : mTreeGrabs) {
        if (hand.mSprite) hand.mSprite->SetAlpha(0);
    }
    if (mEye) TwxExtension::DOColor(*mEye, kHitRed, kEyeRedSeconds);
    if (BubblePuzzle* puzzle = Puzzle()) puzzle->BossAIBubble_DeadGrid(*carrier);
}

void TreeDemonAIHandler::OnDead() {
    mIsNeighborPark = false;
    BubblePuzzle* puzzle = Puzzle();
    if (!puzzle || !puzzle->IsClear(false)) return;
    // The tree's death can be what clears the level. The clear pump is reset before it becomes the
    // current one, so that it starts from its beginning.
    puzzle->mClearPump.ResetPump();
    puzzle->mCurrentPump = &puzzle->mClearPump;
}

}  // namespace veldrane
