#include "boardview/creatures/EntityAIHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/effects/BurningHandler.h"
#include "foundation/base/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/widgets/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<EntityAIHandler> kEntityAIHandlerType;

constexpr int kNoCarrierType = 3000;
constexpr int kLifeBarDepthStep = 3;
constexpr int kBurnSound = 802;
constexpr Color kDying{1, 0, 0, 1};

}  // namespace

void EntityAIHandler::Describe(Type<EntityAIHandler>& type) { type.Base<Behaviour>(); }

void EntityAIHandler::FindParts(std::string_view bodyName) {
    mSprite = K2UIPrefs::FindCallSprite(GetGameObject(), bodyName);
    mAnimCtrl = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), bodyName);
    mLifeBar = K2UIPrefs::FindComponent<ProgressBar>(GetGameObject(), "LifeBar");
    if (mSprite) mRelOffset = mSprite->GetTransform().LocalPosition();
    if (mAnimCtrl) CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
}

int EntityAIHandler::GetIsBubbleType() const { return mBubbleParent ? mBubbleParent->mBubbleInfo.t : kNoCarrierType; }

void EntityAIHandler::SetSpriteDepth(int depth) {
    if (mSprite) {
        mSprite->SetDepth(depth);
        mSprite->SetColor(kWhite);
    }
    if (mLifeBar && mLifeBar->background) mLifeBar->background->SetDepth(depth + kLifeBarDepthStep);
    if (mLifeBar && mLifeBar->foreground) mLifeBar->foreground->SetDepth(depth + kLifeBarDepthStep + 1);
    OnSetSpriteDepth(depth);
}

void EntityAIHandler::SetNeighborPark(bool b) {
    mIsNeighborPark = b;
    const BubblePuzzle* puzzle = CrossBoard::PC();
    if (mBubbleParent) mBubbleParent->mHitBubble = b && puzzle ? puzzle->moveShooter : nullptr;
}

void EntityAIHandler::Reset() {
    OnDataExchange();
    mIsNeighborPark = mIsSpellCast = mBeHit = false;
    if (mSprite) {
        // A creature that was recycled while it died is still shaking and fading.
        TwxExtension::TwxKill(mSprite->GetGameObject());
        Tweens::Kill(mSprite);
        mSprite->SetColor(kWhite);
        mSprite->GetTransform().SetLocalPosition(mRelOffset);
        mSprite->GetTransform().SetLocalRotation(RotationAboutZ(0));
    }
    if (mLifeBar) mLifeBar->GetGameObject().SetActive(true);
    ShowLife();
    if (mAnimCtrl) CrossBoard::BossAIBubble_LockFrame(*mAnimCtrl);
}

void EntityAIHandler::ShowLife() {
    if (mLifeBar) mLifeBar->SetValue(HEALTH > 0 ? static_cast<float>(mLifeValue) / HEALTH : 0);
}

void EntityAIHandler::Hitted(int value) {
    if (WasAttacked()) {
        mBeHit = true;
        mLifeValue = TruncateTo(std::max(0.0, static_cast<double>(mLifeValue) - value));
        ShowLife();
        OnHitted();
    }
    if (!IsDead()) return;
    mCastRoundCount = 0;
    if (mLifeBar) mLifeBar->GetGameObject().SetActive(false);
    if (!GetGameObject().ActiveInHierarchy()) return;
    StopRoutine("CoDead");
    StartRoutine("CoDead", CoDead());
}

Routine EntityAIHandler::CoDead() {
    if (mSprite) {
        TwxExtension::DOShakePunch(mSprite->GetGameObject());
        mSprite->SetColor(kDying);
    }
    if (mBubbleParent) {
        OnDeadEffect();
        co_yield CoroutineTool::waitForSeconds_0_2;
        mBubbleParent->AnimationBloodFillPang();
        co_yield CoroutineTool::waitForSeconds_0_42;
        BurnAway();
        co_yield CoroutineTool::waitForSeconds_0_42;
    } else {
        co_yield CoroutineTool::waitForSeconds_1;
    }
    if (mSprite) TwxExtension::TwxKill(mSprite->GetGameObject());
    OnDead();
    if (mBubbleParent) PrefabPoolExtensions::GreenRecycle(mBubbleParent->GetGameObject());
}

void EntityAIHandler::BurnAway() {
    BubbleSound::Play(kBurnSound);
    if (BurningBigHandler* fire = BurningBigHandler::CreateBurningCat(nullptr)) {
        fire->GetTransform().SetPosition(mBubbleParent->GetTransform().Position());
        fire->Play();
    }
    if (mSprite) TwxExtension::DOFade(*mSprite, 0, 0.3f);
}

}  // namespace veldrane
