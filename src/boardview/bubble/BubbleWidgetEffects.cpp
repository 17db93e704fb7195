// The effects that a bubble puts at its place, and the flight of a collected item to its counter.
#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/decorations/IceCubeBubbleHandler.h"
#include "boardview/effects/BurningHandler.h"
#include "boardview/effects/BurstHandlers.h"
#include "boardview/effects/ColorBottleCrashHandler.h"
#include "boardview/effects/ColorMineCrashHandler.h"
#include "boardview/effects/LightningCrashHandler.h"
#include "boardview/effects/MatchAnimationHandler.h"
#include "boardview/feedback/Fx_CoinRouteeHandler.h"
#include "boardview/particles/FruitBoxEffectHandler.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

// World units, and world units per second.
constexpr float kItemScatter = 0.05f;
constexpr float kItemSpeed = 0.8f;
constexpr float kMineTrailSpeed = 2;

// One row per item that flies to a counter. AnimationItemCrash reads the shape and the counter at
// the start of the flight, and the completion function reads the event at its end.
struct ItemFlight {
    int type;
    Fx_CoinRouteeHandler::Shape shape;
    // A pointer to a member, not to an object: the table can be constant, and the counter is
    // looked up in the current puzzle when an item takes off.
    Ref<GameObject> BubblePuzzle::* counter;
    std::string_view event;
};

// A type without a row gets no flight and raises no event, so a new collectable item needs a row
// here.
constexpr ItemFlight kItemFlights[] = {
    {BubbleType::GoldCoin, Fx_CoinRouteeHandler::Coin, &BubblePuzzle::kCoinsPosition, "VELDRANE_ADD_COINS"},
    {BubbleType::JuiceCupItem, Fx_CoinRouteeHandler::JuiceCup, &BubblePuzzle::kSilverItemPosition,
     "VELDRANE_ADD_SILVERKEY"},
    {BubbleType::BalloonBomb, Fx_CoinRouteeHandler::Bomb, &BubblePuzzle::kBombItemPosition, "VELDRANE_ADDITEM_BOMB"},
    {BubbleType::BalloonRocket, Fx_CoinRouteeHandler::Rocket, &BubblePuzzle::kRocketItemPosition,
     "VELDRANE_ADDITEM_ROCKET"},
    {BubbleType::BalloonRainbow, Fx_CoinRouteeHandler::Rainbow, &BubblePuzzle::kRainbowItemPosition,
     "VELDRANE_ADDITEM_RAINBOW"},
};

// Returns null for a type that has no row. A found row lives as long as the program, so callers
// may keep the pointer.
const ItemFlight* FindItemFlight(int type) {
    const ItemFlight* flight = std::ranges::find(kItemFlights, type, &ItemFlight::type);
    return flight == std::end(kItemFlights) ? nullptr : flight;
}

// Spawns the effect on the bubble's effect layer and puts it where `place` is. An empty name keeps the template's.
template <class Effect>
Effect* SpawnEffect(const BubbleWidget& bubble, std::string_view name, const Component& place) {
    // The effect layer is the parent, not the bubble, so the effect isn't a child of the bubble it
    // belongs to. When Create gives null, so does this function, and callers test the result
    // before they play anything.
    Effect* effect = Effect::Create(bubble.mEffectBoard.Get());
    if (!effect) return nullptr;
    if (!name.empty()) effect->GetGameObject().SetName(std::string(name));
    effect->GetTransform().SetPosition(place.GetTransform().Position());
    return effect;
}

// The usual case: the bubble itself is the place. A caller passes a third argument when the
// picture is drawn off the bubble's centre.
template <class Effect>
Effect* SpawnEffect(const BubbleWidget& bubble, std::string_view name = {}) {
    return SpawnEffect<Effect>(bubble, name, bubble);
}

// At the scene's root, so that it stays in place while the board scrolls.
template <class Effect>
Effect* SpawnDetached(const BubbleWidget& bubble, std::string_view name = {}) {
    Effect* effect = SpawnEffect<Effect>(bubble, name);
    if (!effect) return nullptr;
    // The parent goes first and the scale second, so that a scale of 1 is measured from the
    // scene's root and not within the effect layer.
    effect->GetTransform().SetParent(nullptr);
    effect->GetTransform().SetLocalScale(Vec3(1));
    return effect;
}

// The ice of a bubble that covers several cells is not centred on it.
IceCubeCrashHandler* SpawnOnIce(const BubbleWidget& bubble, std::string_view name) {
    // Without an ice decoration, or with one that lacks its sprite, the effect falls back to the
    // bubble's own place.
    const auto* ice = bubble.Decoration<IceCubeBubbleHandler>();
    if (ice && ice->mIceCube) return SpawnEffect<IceCubeCrashHandler>(bubble, name, *ice->mIceCube);
    return SpawnEffect<IceCubeCrashHandler>(bubble, name);
}

}  // namespace

// Returns the burst without playing it, so the caller picks the Play method. The result can be
// null.
MatchAnimationHandler* BubbleWidget::SpawnBurst(std::string_view name) const {
    return SpawnEffect<MatchAnimationHandler>(*this, name);
}

// The sound doesn't depend on the effect: it is played even when none can be spawned.
void BubbleWidget::AnimationCopy() {
    BubbleSound::Play(BubbleSound::COPY);
    if (auto* effect = SpawnDetached<CopyCrackerHandler>(*this)) effect->Play();
}

void BubbleWidget::AnimationLightningCrash() {
    if (auto* effect = SpawnEffect<LightningCrashHandler>(*this, "LightningCrash")) effect->Play();
}

void BubbleWidget::AnimationWaterBombPang() {
    if (auto* effect = SpawnEffect<WaterBombPangHandler>(*this, "WaterBombPang")) effect->Play();
}

// The same handler as for the water bomb. Only the object's name and the method that plays it
// differ.
void BubbleWidget::AnimationBloodFillPang() {
    if (auto* effect = SpawnEffect<WaterBombPangHandler>(*this, "BloodFillPang")) effect->PlayBloodFill();
}

void BubbleWidget::AnimationColorBottleCrash() {
    if (auto* effect = SpawnEffect<ColorBottleCrashHandler>(*this, "ColorBottleCrash")) effect->Play(matchedColor);
}

void BubbleWidget::AnimationBurningBig() {
    if (auto* effect = SpawnDetached<BurningBigHandler>(*this, "BurningBig")) effect->Play();
}

void BubbleWidget::AnimationBurningSmall() {
    if (auto* effect = SpawnDetached<BurningSmallHandler>(*this, "BurningSmall")) effect->Play();
}

void BubbleWidget::AnimationCloudSmall() {
    if (auto* burst = SpawnBurst("CloudExplosion")) burst->PlayCloudEffect();
}

// The colour code may hold two colours, as SetNormal shows. The burst gets just the main one.
void BubbleWidget::AnimationJuiceSmall() {
    if (auto* burst = SpawnBurst("JuiceExplosion")) burst->Play(ColorCode::Main(mBubbleInfo.c));
}

void BubbleWidget::AnimationIceCube() {
    if (auto* effect = SpawnOnIce(*this, "IceCubeCrash")) effect->Play();
}

// A bubble without a decoration gets no storm, whereas AnimationIceCube still plays its effect at
// the bubble's own place.
void BubbleWidget::AnimationStorm() {
    if (!mBubbleEtc) return;
    if (auto* effect = SpawnOnIce(*this, "IceStorm")) effect->PlayStormEffect(mBubbleInfo.c);
}

// SetWood moves the sprite of a pair or a triangle away from the bubble's centre, so the burst is
// placed on the sprite. Here mBubbleInfo.c is the wood's shape, not a colour.
void BubbleWidget::AnimationWood() {
    auto* burst = SpawnEffect<MatchAnimationHandler>(*this, "WoodExplosion", *mBubbleSprite);
    if (burst) burst->PlaySplinters(mBubbleInfo.c);
}

void BubbleWidget::AnimationRainbow() {
    if (auto* burst = SpawnEffect<MatchAnimationHandler>(*this, "RainbowExplosion", *mBubbleSprite)) burst->Play(0);
}

void BubbleWidget::AnimationLeavesCrash() {
    if (auto* effect = SpawnEffect<LadybugCrashHandler>(*this, "LadybugCrash")) effect->Play();
}

// Uses the start point of the current hit. The overload below serves callers that bring their own.
void BubbleWidget::AnimationColorMineTrail() { AnimationColorMineTrail(CurrentHit().from); }

void BubbleWidget::AnimationColorMineTrail(const Vec3& from) {
    if (auto* effect = SpawnDetached<ColorMineCrashHandler>(*this)) effect->Play(from, kMineTrailSpeed);
}

// The effect is stopped before it is played, so that it begins from a stopped state even if it was
// already running when it was created.
void BubbleWidget::AnimationFruitBoxEffect() {
    auto* effect = SpawnEffect<FruitBoxEffectHandler>(*this);
    if (!effect) return;
    effect->StopEffect();
    effect->PlayEffect();
}

// Plays the burst that suits the type, then fades the bubble's sprites. The branches are tested in
// order, so a colour type is settled before the others are looked at. A type that matches a branch
// fades in 0.01 seconds, behind its burst; the rest take 0.3 seconds.
void BubbleWidget::AnimationDropSmall() {
    using namespace BubbleType;
    const int type = mBubbleInfo.t;
    float fadeSeconds = 0.01f;
    if (BubbleKinds::IsColorType(type)) {
        AnimationJuiceSmall();
    } else if (IsOneOf<IceCube, BoxingIceCube>(type)) {
        AnimationIceCube();
    } else if (IsWood()) {
        AnimationWood();
    } else if (IsOneOf<Waterballoon, WaterBomb, Cloud, WaterFog, GhostEnable, GhostDisable>(type)) {
        AnimationWaterBombPang();
    } else {
        // With no burst to hide behind, it goes slowly.
        fadeSeconds = 0.3f;
    }
    // Sprites() can hold null entries, as not every look has every sprite.
    for (SpriteWidget* sprite : Sprites()) {
        if (sprite) FadeOut(*sprite, fadeSeconds);
    }
}

void BubbleWidget::FadeOut(SpriteWidget& sprite, float duration) { TwxExtension::DOFade(sprite, 0, duration); }

// Sends the item to its counter and leaves the event to the completion function. Without a current
// puzzle, or for a type that has no row, it returns before any flight starts, so no event follows.
void BubbleWidget::AnimationItemCrash() {
    const BubblePuzzle* puzzle = CrossBoard::PC();
    const ItemFlight* flight = FindItemFlight(mBubbleInfo.t);
    if (!puzzle || !flight) return;

    // Each call draws a new number, so x and y shift independently, by up to 0.05 units either
    // way. Items that start from the same place therefore don't lie exactly on top of each other.
    const auto scatter = [] { return LookRandom().Range(-kItemScatter, kItemScatter); };
    const Vec3 from = GetTransform().Position() + Vec3{scatter(), scatter(), 0};
    // A screen without that counter must not cost the player the item, nor hold up the turn.
    const GameObject* counter = (puzzle->*flight->counter).Get();
    // With no counter the flight begins and ends at the same point, yet it is handed the same
    // completion function, which is what raises the event.
    const Vec3 to = counter ? counter->GetTransform().Position() : from;
    // The completion function is static and gets the type alone, so it doesn't need this bubble
    // when the flight ends.
    Fx_CoinRouteeHandler::AnimationCoin(mEffectBoard.Get(), flight->shape, from, to, kItemSpeed, flight->type,
                                        &CoAnimationItemCrashCompleteFunc);
}

// Only the type arrives here, so the row is looked up a second time to find the event.
void BubbleWidget::CoAnimationItemCrashCompleteFunc(int bubbleType) {
    if (const ItemFlight* flight = FindItemFlight(bubbleType)) K2UI2DParent::CallOnEvent(flight->event);
}

}  // namespace veldrane
