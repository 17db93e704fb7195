/*
 * Carries a pooled widget from one use to the next. OnCreate finds the sprites and notes their
 * template depths, SetData stores a record and builds its look, and OnDisable ends the tweens and
 * gives back what the look had borrowed. The same three Init methods clear the old look before a
 * rebuild and on the way back to the pool, so a new kind of look must be undone in one of them.
 */
#include "boardview/bubble/BubbleWidget.h"

#include "boardview/ViewTools.h"
#include "boardview/decorations/TailParticleHandler.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/render/animation/Animator.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetTools.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "puzzle/level/BubbleScore.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleWidget> kBubbleWidgetType;

}  // namespace

void BubbleWidget::Describe(Type<BubbleWidget>& type) { type.Base<Behaviour>(); }

BubbleWidget* BubbleWidget::Create(GameObject* parent) {
    BubbleWidget* widget = PrefabPoolExtensions::Spawn<BubbleWidget>(parent, "addons/pembas/BubbleWidget");
    if (widget) {
        // A pooled widget may still refer to its last use. OnDisable does not clear mHitBubble, so
        // this is where it is dropped.
        widget->mBossAIObj = nullptr;
        widget->mHitBubble = nullptr;
    }
    return widget;
}

GameObject* BubbleWidget::CreateShell(GameObject* parent) {
    return PrefabPoolExtensions::SpawnGameObject(parent, "addons/pembas/WaterShell");
}

float BubbleWidget::GetIsShootScale() { return BubblesFooter::zoom * BubblesFooter::zoomTree; }

void BubbleWidget::OnCreate() {
    const auto find = [this](std::string_view name, Ref<SpriteWidget>& sprite, int& depth) {
        sprite = K2UIPrefs::FindCallSprite(GetGameObject(), name);
        // The template's depth is the fixed base to which SetDepthOffset adds.
        if (sprite) depth = sprite->Depth();
    };
    find("BBL", mBubbleSprite, mDepthSprite);
    find("BBL02", mBubbleSprite2, mDepthSprite2);
    find("InSprite", mBubbleInSpr, mDepthInSpr);
    mTweenId = TwxExtension::IdOf(GetGameObject());
    mTweenIdHash = TweenKey::HashOf(mTweenId);
    SetFalling(false);
}

void BubbleWidget::OnEnable() { StopAllRoutines(); }

void BubbleWidget::OnDisable() {
    // Tweens are ended before InitSprite runs, or one that completes later could write its end
    // value over the reset size, colour or place.
    Tweens::CompleteAndKill(TweenId());
    for (SpriteWidget* sprite : Sprites()) {
        if (!sprite) continue;
        Tweens::Complete(sprite);
        Tweens::Complete(sprite->GetTransform());
    }
    Tweens::Complete(GetTransform());
    SetFalling(false);
    InitSprite();
    // Its decoration or creature goes back with it, rather than wait in the pool for the next look.
    InitBubbleEtc();
    InitAnimator();
    mBossAIObj = nullptr;
    StopTail();
}

std::array<SpriteWidget*, 3> BubbleWidget::Sprites() const {
    return {mBubbleSprite.Get(), mBubbleInSpr.Get(), mBubbleSprite2.Get()};
}

void BubbleWidget::SetData(const BubbleData::Bubble& info, BubbleState initState, int depth) {
    mBubbleState = BubbleState::Stay;
    mBrokenState = BrokenState::Full;
    mBubbleInfo = info;
    // Set before the look is built, because decorations that exist already do not follow a change
    // of depth.
    SetDepthOffset(depth);
    ChooseEffectLayers();
    DoDataExchange();
    if (initState == BubbleState::Copy) AnimationCopy();
}

void BubbleWidget::ChooseEffectLayers() {
    if (const BubblePuzzle* puzzle = CrossBoard::PC()) {
        mEffectBoard = puzzle->kEffectBoard;
        mGoodJobEtc = puzzle->kGreatBoard;
    } else {
        // Without a puzzle, effects go under the widget's own parent, so it must be in place
        // before SetData is called.
        const Transform* parent = GetTransform().Parent();
        mEffectBoard = mGoodJobEtc = parent ? &parent->GetGameObject() : nullptr;
    }
}

// Clears the old look before BuildLook, so it can be called again after each edit of the record.
// The scores and matchedColor are derived anew as well, since they depend on the type and colour.
void BubbleWidget::DoDataExchange() {
    InitSprite();
    InitBubbleEtc();
    InitAnimator();
    BuildLook();
    mMatchScore = BubbleScore::matchScore(mBubbleInfo.t);
    mDropScore = BubbleScore::dropScore(mBubbleInfo.t);
    effectTime = 0;
    // A two-colour bubble has no single colour to note, hence -1.
    matchedColor = ColorCode::IsTwoColor(mBubbleInfo.c) ? -1 : mBubbleInfo.c;
}

// Counts from the template's depths, not the current ones, so calls do not add up: a sprite of
// depth 5 given the offsets 10 and then 20 ends at 25.
void BubbleWidget::SetDepthOffset(int value) {
    mDepthOffset = value;
    mBubbleInSpr->SetDepth(InnerDepth());
    mBubbleSprite->SetDepth(MainDepth());
    mBubbleSprite2->SetDepth(RingDepth());
}

void BubbleWidget::ParentHasChanged() { WidgetTools::MarkParentAsChanged(GetGameObject()); }

void BubbleWidget::SetReStayPosition() {
    // The cell is read from the record, so a move has to update mBubbleInfo first.
    GetTransform().SetLocalPosition(BubblesFooter::CellPosition(GetIsPoint()));
    mBubbleState = BubbleState::Stay;
}

void BubbleWidget::InitSprite() {
    const int size = CeilToInt(BubblesFooter::PixelSizeF);
    for (SpriteWidget* sprite : Sprites()) {
        if (!sprite) continue;
        // Leaves all the sprites hidden; the look that follows has to show the ones it needs.
        sprite->GetGameObject().SetActive(false);
        sprite->SetColor(kWhite);
        sprite->SetAspectSource(AspectSource::Free);
        sprite->SetSize(size, size);
        sprite->GetTransform().ResetLocal();
    }
}

void BubbleWidget::InitBubbleEtc() {
    // The field is emptied before the object is recycled, so a second call finds nothing and
    // cannot give it back twice.
    if (GameObject* decoration = std::exchange(mBubbleEtc, nullptr).Get())
        PrefabPoolExtensions::GreenRecycle(decoration);
}

void BubbleWidget::InitAnimator() {
    if (Animator* wing = std::exchange(animator, nullptr).Get())
        PrefabPoolExtensions::GreenRecycle(wing->GetGameObject());
}

void BubbleWidget::StartTail() {
    if (!tailParticle) {
        tailParticle = TailParticleHandler::Create(&GetGameObject());
        if (!tailParticle) return;
        tailParticle->GetGameObject().SetName("Tail");
        tailParticle->GetTransform().ResetLocal();
    }
    // Reached by a new tail and by one kept from an earlier start alike.
    tailParticle->Clear();
}

void BubbleWidget::StopTail() {
    // The tail is destroyed, not pooled like the decoration, so the next StartTail creates
    // another.
    if (TailParticleHandler* tail = std::exchange(tailParticle, nullptr).Get()) Destroy(&tail->GetGameObject());
}

}  // namespace veldrane
