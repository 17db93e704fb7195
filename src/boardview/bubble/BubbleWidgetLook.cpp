// How a bubble looks: its sprites and its decoration, by type.
#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/decorations/CloudBubbleHandler.h"
#include "boardview/decorations/ColorMineHandler.h"
#include "boardview/decorations/CopyBubbleHandler.h"
#include "boardview/decorations/CreatorBubbleHandler.h"
#include "boardview/decorations/GoldBubbleHandler.h"
#include "boardview/decorations/IceCubeBubbleHandler.h"
#include "boardview/decorations/ItemBubbleHandler.h"
#include "boardview/decorations/LightningBubbleHandler.h"
#include "boardview/decorations/SpikePinkHandler.h"
#include "boardview/decorations/SpikeSleepyHandler.h"
#include "boardview/decorations/WaterBalloonHandler.h"
#include "boardview/decorations/WingBalloonHandler.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "foundation/FWDebugUtil.h"
#include "platform/render/animation/Animator.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

// Steps above the bubble's own depth.
constexpr int kShineStep = 2;
// With equal MainDepth the steps stack as raised looks (4), creatures (6), rope and wheel (8),
// then spawners (12). Changing one means checking it against the others.
constexpr int kRaisedStep = 4;
constexpr int kCoverStep = 8;
// Above the rope and the wheel of its cell, also from the lower offset that a hop gives.
constexpr int kCreatorStep = 12;

// About 0.47, so a disabled ghost can still be made out.
constexpr float kHiddenGhostAlpha = 120 / 255.0f;
constexpr float kGhostFadeSeconds = 0.3f;
constexpr float kRocketTiltDegrees = -22;
constexpr int kIceStages = 3;
// A spawner's body, and where it sits, in bubble sizes: up and to the right, so that the colour and the mark of its
// bubble still show.
constexpr float kCreatorShare = 0.9f;
constexpr float kCreatorRight = 0.16f;
constexpr float kCreatorUp = 0.16f;

// A bubble's drawn size, with that many pixels more.
float BubbleSize(float extra = 0) { return BubblesFooter::PixelSizeF + extra; }

// The height of three rows of the board, used as a width for pictures that cover a hexagon of
// cells.
float ThreeRows() { return 3 * BubblesFooter::coordinate.SizeY(); }

// The editor's brush keeps any colour code on a wing, morph or large balloon: one outside the table shows the
// random-colour picture.
std::string_view ColorSprite(int color) {
    const std::string_view name = BubbleSprite::NameIn(BubbleSprite::mBubbleName, color);
    return name.empty() ? BubbleSprite::mBubbleName.back() : name;
}

// Leaves the sprite's size alone. ShowMainSprite is the one that goes to the picture's natural
// size.
void Show(SpriteWidget& sprite, std::string_view name) {
    sprite.SetSpriteName(name);
    sprite.GetGameObject().SetActive(true);
}

// Scales the decoration's whole transform, so its child sprites keep their proportions to each
// other. FitWidth and FitHeight are used instead where a single sprite is to be sized. The length
// is that of the sprite which should come out at the given size.
void ScaleTo(const Component& decoration, float size, int length) {
    decoration.GetTransform().SetLocalScale(Vec3(ScaleToFit(size, length)));
}

}  // namespace

// Picks the look by mBubbleInfo.t alone, so the type must be set before this runs. Each case
// leaves the method at once. A decoration's factory may return null; the setters then stop early,
// and the bubble stays without that decoration.
void BubbleWidget::BuildLook() {
    GameObject* self = &GetGameObject();
    const int type = mBubbleInfo.t;
    switch (type) {
        case BubbleType::Normal: return SetNormal();
        case BubbleType::IceCube: return SetIceCube();
        case BubbleType::Copy: return SetCopy();
        case BubbleType::Spike: return SetSpike();
        case BubbleType::Morph: return SetMorph();
        case BubbleType::Lightning: return SetLightning();
        case BubbleType::FruitPackItem: return SetFruitBoxBubble();
        case BubbleType::Bomb: return SetItemBomb();
        case BubbleType::Rainbow: return SetPicture(BubbleSize(), MainDepth());
        case BubbleType::Cloud: return SetCloud();
        case BubbleType::Wood: return SetWood();
        case BubbleType::Rocket: return SetItemRocket();
        case BubbleType::GoldCoin: return SetGoldCoin();
        case BubbleType::LargeBalloon: return SetLargeBalloon();
        case BubbleType::Rope: return SetRope();
        case BubbleType::ColorBottle: return SetPicture(BubbleSize(4), RingDepth());
        case BubbleType::ColorMine: return SetColorMine();
        case BubbleType::Leaves: return SetLeaves();
        // Both states share one setter, which chooses the alpha by the state.
        case BubbleType::GhostEnable:
        case BubbleType::GhostDisable: return SetGhost();
        case BubbleType::WaterBomb: return SetWaterBomb();
        case BubbleType::Wing: return SetWing();
        case BubbleType::JuiceCupItem: return SetJuiceCupBubble();
        case BubbleType::RotaryWheel: return SetRotaryWheel();
        case BubbleType::SpikeEnable:
        case BubbleType::SpikeDisable: return SetSleepySpike();
        case BubbleType::Waterballoon: return SetWaterballoon();
        // The three item balloons differ here only in their factory; SetItemBubble does the rest.
        case BubbleType::BalloonBomb: return SetItemBubble(ItemBubbleHandler::CreateBomb(self));
        case BubbleType::BalloonRocket: return SetItemBubble(ItemBubbleHandler::CreateRocket(self));
        case BubbleType::BalloonRainbow: return SetItemBubble(ItemBubbleHandler::CreateRainbow(self));
        case BubbleType::WaterFog: return SetWaterFog();
        case BubbleType::BlackCat: return SetCreateCatAI();
        case BubbleType::Dog: return SetCreateDogAI();
        case BubbleType::Worm: return SetCreateWormAI();
        case BubbleType::Sparrow: return SetCreateSparrowAI();
        case BubbleType::Tree: return SetCreateTreeAI();
        case BubbleType::Owl: return SetCreateOwlAI();
        case BubbleType::Glowworm: return SetCreateFireflyAI();
        case BubbleType::Snake: return SetCreateSnakeAI();
        case BubbleType::Spider: return SetCreateSpiderAI();
        case BubbleType::Bee: return SetCreator(CreatorBubbleHandler::CreateBee(self));
        case BubbleType::Ladybird: return SetCreator(CreatorBubbleHandler::CreateLadybird(self));
        // Nothing is built for these types here, and their sprites are left as they are.
        case BubbleType::Fusion:
        case BubbleType::Pinata:
        case BubbleType::BoxingLargeBalloon:
        case BubbleType::BoxingWood:
        case BubbleType::BoxingIceCube: return;
        // Any other type shows its own picture on the main sprite, at whatever size and depth the
        // sprite already has.
        default: return Show(*mBubbleSprite, BubbleSprite::GetUri(type));
    }
}

// ---- Looks made of the widget's own sprites ----

SpriteWidget& BubbleWidget::ShowMainSprite(std::string_view name) {
    // The natural size comes first because the setters then fit the width, and that has to start
    // from the proportions of the new picture and not from those of the last one.
    ShowAtNaturalSize(*mBubbleSprite, name);
    mBubbleSprite->GetGameObject().SetActive(true);
    return *mBubbleSprite;
}

void BubbleWidget::SetPicture(float width, int depth) {
    FitWidth(ShowMainSprite(BubbleSprite::GetUri(mBubbleInfo.t)), width);
    mBubbleSprite->SetDepth(depth);
}

// Codes are sorted from the top down: above kRandom is an error that shows nothing, kRandom itself
// takes the last picture of the table, and what remains is either two colours or one.
void BubbleWidget::SetNormal() {
    const int color = mBubbleInfo.c;
    if (color > ColorCode::kRandom) return FWDebugUtil::LogError("bubble color is not match - {0}", color);

    // Width and height get the same whole number of pixels, so the bubble stays round.
    const int size = TruncateTo(BubbleSize());
    mBubbleSprite->SetSize(size, size);
    if (color == ColorCode::kRandom) {
        Show(*mBubbleSprite, BubbleSprite::mBubbleName.back());
    } else if (ColorCode::IsTwoColor(color)) {
        Show(*mBubbleSprite, ColorSprite(ColorCode::Main(color)));
        // The second sprite carries the ring of a two-colour bubble, over the same square as the
        // main one. The inner sprite is given that size too, but it isn't switched on here.
        Show(*mBubbleSprite2, BubbleSprite::NameIn(BubbleSprite::mBubbleFusionName, ColorCode::Ring(color)));
        mBubbleSprite2->SetSize(size, size);
        mBubbleInSpr->SetSize(size, size);
    } else {
        Show(*mBubbleSprite, ColorSprite(color));
    }
}

void BubbleWidget::SetMorph() {
    Show(*mBubbleSprite, BubbleSprite::GetUri(BubbleType::Morph));
    // A morph of random colour shows colour 0 inside, not the random-colour picture. That picture
    // appears only for a code outside the table.
    Show(*mBubbleInSpr, ColorSprite(mBubbleInfo.c == ColorCode::kRandom ? 0 : mBubbleInfo.c));
}

// For wood, mBubbleInfo.c is a shape from 0 to 4. It is both the index into mWoodName and the
// value of the enum, so the two must keep the same order. The larger shapes cover several cells
// while the bubble owns one, so their picture is moved to the middle of the cells.
void BubbleWidget::SetWood() {
    enum Shape { Stone, Brick, Pair, Triangle, Hexagon };
    const float pitch = BubblesFooter::PixelF;
    SpriteWidget& wood = ShowMainSprite(BubbleSprite::NameIn(BubbleSprite::mWoodName, mBubbleInfo.c));
    switch (mBubbleInfo.c) {
        case Stone:
        case Brick: FitWidth(wood, BubbleSize()); break;
        // The bubble sits in the left cell of the two, so the picture moves half a cell to the
        // right, cut to whole pixels. With a pitch of 71 the shift is floor(35.5) = 35 and the
        // width 142.
        case Pair:
            wood.GetTransform().SetLocalPosition({std::floor(0.5f * pitch), 0, 0});
            FitWidth(wood, 2 * pitch, Rounding::Down);
            break;
        // Two cells wide as well, but moved up by half the distance between rows, since this shape
        // spans two rows.
        case Triangle:
            wood.GetTransform().SetLocalPosition({0, std::floor(0.5f * Coordinate::kRowPitch * pitch), 0});
            FitWidth(wood, 2 * pitch, Rounding::Down);
            break;
        case Hexagon: FitWidth(wood, ThreeRows(), Rounding::Down); break;
        // An unknown shape keeps its natural size and its place.
        default: break;
    }
}

void BubbleWidget::SetLargeBalloon() {
    const float factor = FitWidth(ShowMainSprite(ColorSprite(mBubbleInfo.c)), ThreeRows(), Rounding::Down);
    // FitWidth returns the factor it applied, which turns an offset of 4 pixels in the picture
    // into drawn pixels. A factor of 0.6 gives -2.4, and ceil makes that -2, so the balloon moves
    // down by two pixels.
    mBubbleSprite->GetTransform().SetLocalPosition({0, std::ceil(-4 * factor), 0});
}

// Nearly two cells wide, so it reaches over its neighbours. The cover step puts it above bubbles
// and the creatures they wear.
void BubbleWidget::SetRope() {
    FitWidth(ShowMainSprite(BubbleSprite::GetUri(BubbleType::Rope)), 1.866f * BubblesFooter::PixelF, Rounding::Down);
    mBubbleSprite->SetDepth(MainDepth() + kCoverStep);
}

void BubbleWidget::SetRotaryWheel() {
    SpriteWidget& wheel = ShowMainSprite(BubbleSprite::GetUri(BubbleType::RotaryWheel));
    const float factor = FitWidth(wheel, 2 * BubbleSize(), Rounding::Down);
    // As for the large balloon, but upwards: a factor of 0.6 gives 1.2, which ceil makes 2.
    wheel.GetTransform().SetLocalPosition({0, std::ceil(2 * factor), 0});
    wheel.SetDepth(MainDepth() + kCoverStep);
}

void BubbleWidget::SetLeaves() {
    // By how many of the cell's coordinates are odd, so that neighbours overlap in a fixed pattern.
    constexpr int kSteps[] = {3, 2, 0};
    // The index is 0, 1 or 2, also for negative coordinates, because & 1 yields just 0 or 1. Cell
    // (2, 4) gets step 3, (3, 4) gets step 2 and (3, 5) gets step 0, so neighbours in the same row
    // never share a depth.
    SetPicture(BubbleSize(8), MainDepth() + kSteps[(mBubbleInfo.x & 1) + (mBubbleInfo.y & 1)]);
}

void BubbleWidget::SetGhost() {
    SetPicture(BubbleSize(-4), MainDepth());
    // Set at once, without a fade. CoChangeGhostBubble fades between the same two values.
    mBubbleSprite->SetAlpha(GetIsGhostDisable() ? kHiddenGhostAlpha : 1);
}

// ---- Looks with a decoration ----

bool BubbleWidget::Wear(Component* decoration, std::string name) {
    // False means that nothing was put on and mBubbleEtc is unchanged. Callers must return then,
    // since they go on to use the decoration's sprites.
    if (!decoration) return false;
    mBubbleEtc = decoration->GetGameObject();
    mBubbleEtc->SetName(std::move(name));
    return true;
}

void BubbleWidget::SetIceCube() {
    auto* ice = IceCubeBubbleHandler::Create(&GetGameObject());
    if (!Wear(ice, "icecube")) return;
    // Gets the whole bubble info and not just a picture name. SetIceLongstop later replaces the
    // picture by colour and broken state.
    ice->SetSprite(mBubbleInfo);
    ice->mIceCube->SetDepth(MainDepth());
}

void BubbleWidget::SetCopy() {
    auto* copy = CopyBubbleHandler::Create(&GetGameObject());
    if (!Wear(copy, "copybubble")) return;
    copy->mBalloon->SetDepth(MainDepth());
    copy->mShine->SetDepth(MainDepth() + kShineStep);
    // Measured by the balloon alone; the shine scales along with it.
    ScaleTo(*copy, BubbleSize(), copy->mBalloon->Height());
    copy->Play();
}

void BubbleWidget::SetSpike() {
    auto* spike = SpikePinkHandler::Create(&GetGameObject());
    if (!Wear(spike, "spikepink")) return;
    spike->SetSprite(BubbleSprite::GetUri(BubbleType::Spike));
    spike->SetSpriteDepth(MainDepth());
    ScaleTo(*spike, BubbleSize(), spike->mSpike->Width());
}

// One setter for both states. Picture and motion follow the type: the enabled spike is animated,
// the disabled one stands still.
void BubbleWidget::SetSleepySpike() {
    auto* spike = SpikeSleepyHandler::Create(&GetGameObject());
    if (!Wear(spike, "spikesleepy")) return;
    spike->SetSprite(BubbleSprite::GetUri(mBubbleInfo.t));
    spike->SetSleepyDepth(MainDepth());
    ScaleTo(*spike, BubbleSize(), spike->mSpike->Height());
    if (mBubbleInfo.t == BubbleType::SpikeEnable) {
        spike->Play();
    } else {
        spike->StopAnimation();
    }
}

void BubbleWidget::SetLightning() {
    auto* lightning = LightningBubbleHandler::Create(&GetGameObject());
    if (!Wear(lightning, "lightning")) return;
    // The bolt's depth counts from RingDepth and the balloon's from MainDepth, so the two must be
    // set separately.
    lightning->mLightning->SetDepth(RingDepth() + kShineStep);
    lightning->mBalloon->SetDepth(MainDepth());
    ScaleTo(*lightning, BubbleSize(12), lightning->mBalloon->Height());
    lightning->Play();
}

void BubbleWidget::SetCloud() {
    auto* cloud = CloudBubbleHandler::Create(&GetGameObject());
    if (!Wear(cloud, "cloudbubble")) return;
    cloud->SetSprite(mBubbleInfo);
    cloud->mCloudSprite->SetDepth(MainDepth());
    // Fitted after SetSprite, since the picture decides the proportions. Only the cloud's sprite
    // is sized, not the decoration's transform.
    FitWidth(*cloud->mCloudSprite, BubbleSize(-8));
    cloud->Play();
}

void BubbleWidget::SetColorMine() {
    auto* mine = ColorMineHandler::Create(&GetGameObject());
    if (!Wear(mine, "colormine")) return;
    mine->SetSprite(BubbleSprite::NameIn(BubbleSprite::mColorMineName, mBubbleInfo.c));
    FitWidth(*mine->mColorMine, BubbleSize(), Rounding::Down);
    mine->mColorMine->SetDepth(MainDepth());
    mine->mGlow->SetDepth(RingDepth() + kShineStep);
}

// Doesn't go through Wear, so mBubbleEtc isn't set and code that asks for it won't find the wing.
void BubbleWidget::SetWing() {
    auto* wing = WingBalloonHandler::CreateWing(&GetGameObject());
    if (!wing) return;
    wing->GetGameObject().SetName("wingballoon");
    // The animator is the widget's only hold on the decoration, so there must be one.
    animator = wing->GetGameObject().GetOrAddComponent<Animator>();
    wing->SetSprite(ColorSprite(mBubbleInfo.c));
    wing->SetWingDepth(MainDepth() + kRaisedStep);
    ScaleTo(*wing, BubbleSize(), wing->mBalloon->Width());
    animator->Play(WingBalloonHandler::kIdleState);
}

// Serves both spawners; the type only decides the name. With a bubble size of 100 the body is
// fitted to 90 and moved 16 to the right and 16 up.
void BubbleWidget::SetCreator(CreatorBubbleHandler* creator) {
    if (!creator) return;
    creator->GetGameObject().SetName(mBubbleInfo.t == BubbleType::Bee ? "bee" : "ladybird");
    // As for a wing, the animator is the widget's hold on the decoration, and a hop beats the wings through it.
    animator = creator->GetGameObject().GetOrAddComponent<Animator>();
    creator->SetDepth(MainDepth() + kCreatorStep);
    ScaleTo(*creator, BubbleSize() * kCreatorShare, creator->mBody->Width());
    creator->GetTransform().SetLocalPosition({kCreatorRight * BubbleSize(), kCreatorUp * BubbleSize(), 0});
}

void BubbleWidget::SetItemBomb() {
    auto* bomb = ItemBubbleHandler::CreateFireBomb(&GetGameObject());
    if (!Wear(bomb, "bomb")) return;
    bomb->mBalloon->SetDepth(RingDepth() + kShineStep);
    // Place and rotation are set outright, so the bomb stands centred and upright whatever its
    // template holds. The rocket below sets only its rotation, to give it a tilt.
    bomb->mBalloon->GetTransform().SetLocalPosition(Vec3(0));
    bomb->mBalloon->GetTransform().SetLocalRotation(RotationAboutZ(0));
    ScaleTo(*bomb, BubbleSize(8), bomb->mBalloon->Height());
}

void BubbleWidget::SetItemRocket() {
    auto* rocket = ItemBubbleHandler::CreateFireRocket(&GetGameObject());
    if (!Wear(rocket, "rocket")) return;
    rocket->mBalloon->SetDepth(RingDepth() + kShineStep);
    rocket->mBalloon->GetTransform().SetLocalRotation(RotationAboutZ(kRocketTiltDegrees));
    ScaleTo(*rocket, BubbleSize(4), rocket->mBalloon->Height());
}

// Takes the result of a factory unchecked, as Wear catches null. SetSprite gets the same picture
// for all three types, so what tells them apart comes from the factory.
void BubbleWidget::SetItemBubble(ItemBubbleHandler* item) {
    if (!Wear(item, "BombItem")) return;
    item->mItem->SetDepth(InnerDepth());
    item->mBalloon->SetDepth(MainDepth());
    item->SetSprite(BubbleSprite::GetUri(BubbleType::GoldCoin));
    FitWidth(*item->mBalloon, BubbleSize(-8));
}

void BubbleWidget::SetGoldCoin() {
    auto* coin = GoldBubbleHandler::CreateCoin(&GetGameObject());
    if (!Wear(coin, "goldcoin")) return;
    // The coin lies at InnerDepth and the balloon around it at MainDepth, the same split as in
    // SetItemBubble.
    coin->mGoldkey->SetDepth(InnerDepth());
    coin->mBalloon->SetDepth(MainDepth());
    coin->SetSprite(BubbleSprite::GetUri(BubbleType::GoldCoin));
    FitWidth(*coin->mBalloon, BubbleSize(-8));
    coin->Play();
}

void BubbleWidget::SetFruitBoxBubble() {
    auto* box = GoldBubbleHandler::CreateFruitPackbox(&GetGameObject());
    if (!Wear(box, "packbox")) return;
    // Drawn 8 pixels larger than a plain bubble, so it is raised above neighbours of equal
    // MainDepth.
    box->mBalloon->SetDepth(MainDepth() + kRaisedStep);
    FitWidth(*box->mBalloon, BubbleSize(8));
}

void BubbleWidget::SetJuiceCupBubble() {
    auto* cup = GoldBubbleHandler::CreateJuiceCup(&GetGameObject());
    if (!Wear(cup, "juicecup")) return;
    cup->mBalloon->SetDepth(MainDepth() + kRaisedStep);
    // Fitted by height, where the fruit box is fitted by width.
    FitHeight(*cup->mBalloon, BubbleSize(8));
}

// The steps shared by the water looks. Sizing is left to the caller, who may do it only on true,
// and it comes after SetSprite so that it works on the right picture.
bool BubbleWidget::WearWater(WaterBalloonHandler* water, std::string name) {
    if (!Wear(water, std::move(name))) return false;
    water->mBalloon->SetDepth(MainDepth());
    water->SetSprite(BubbleSprite::GetUri(mBubbleInfo.t));
    return true;
}

void BubbleWidget::SetWaterBomb() {
    auto* bomb = WaterBalloonHandler::CreateWaterBomb(&GetGameObject());
    if (WearWater(bomb, "waterbomb")) FitWidth(*bomb->mBalloon, BubbleSize());
}

void BubbleWidget::SetWaterballoon() {
    auto* balloon = WaterBalloonHandler::Create(&GetGameObject());
    if (WearWater(balloon, "waterballoon")) FitWidth(*balloon->mBalloon, BubbleSize(-8));
}

void BubbleWidget::SetWaterFog() {
    auto* fog = WaterBalloonHandler::CreateWaterFog(&GetGameObject());
    if (!WearWater(fog, "waterfog")) return;
    FitHeight(*fog->mBalloon, BubbleSize(10));
    // Shifted by 2 pixels right and up, on the decoration and not on its sprite.
    fog->GetTransform().SetLocalPosition({2, 2, 0});
}

// ---- Changes to a look that is already built ----

void BubbleWidget::SetIceLongstop() {
    const auto* ice = Decoration<IceCubeBubbleHandler>();
    if (!ice) return;
    // The table holds three pictures for each colour, in order of the broken state: colour 2 in
    // state 1 gives 2 * 3 + 1 = 7. The product is made in long long, so a very large colour code
    // can't overflow an int.
    const long long stage = static_cast<long long>(mBubbleInfo.c) * kIceStages + static_cast<int>(mBrokenState);
    ice->mIceCube->SetFileUri(BubbleSprite::NameIn(BubbleSprite::mIceStateName, stage));
    ice->mIceCube->GetGameObject().SetActive(true);
}

void BubbleWidget::CoChangeSpikeBubble() {
    int& type = mBubbleInfo.t;
    if (!IsOneOf<BubbleType::SpikeEnable, BubbleType::SpikeDisable>(type)) return;
    // The reference writes straight into mBubbleInfo, so the state flips even when there is no
    // decoration to show it.
    type = type == BubbleType::SpikeEnable ? BubbleType::SpikeDisable : BubbleType::SpikeEnable;

    auto* spike = Decoration<SpikeSleepyHandler>();
    if (!spike) return;
    spike->SetSprite(BubbleSprite::GetUri(type));
    if (type == BubbleType::SpikeEnable) {
        spike->Play();
    } else {
        // A live change blinks out, while SetSleepySpike simply stops the animation for a spike
        // that is built disabled.
        spike->BlinkHide();
    }
}

void BubbleWidget::CoChangeGhostBubble() {
    if (!BubbleKinds::IsGhostType(mBubbleInfo)) return;
    // Read before the type is changed on the next line, because the start and the end of the fade
    // both rest on the old state.
    const bool appears = GetIsGhostDisable();
    mBubbleInfo.t = appears ? BubbleType::GhostEnable : BubbleType::GhostDisable;
    // Puts the sprite at the exact alpha of the old state, so that the fade covers the full range
    // even if an earlier one was cut short. An appearing ghost goes from 120/255 to 1, a vanishing
    // one the other way.
    mBubbleSprite->SetColor(kWhite.WithAlpha(appears ? kHiddenGhostAlpha : 1));
    TwxExtension::DOFade(*mBubbleSprite, appears ? 1 : kHiddenGhostAlpha, kGhostFadeSeconds);
}

// Meant to be called repeatedly while the board moves: each call compares the flow with the touch
// area again. Without a puzzle or a flow decoration it does nothing.
void BubbleWidget::CoChangeFlowParticle(bool isActive) {
    const BubblePuzzle* puzzle = CrossBoard::PC();
    auto* flow = Decoration<FlowParticleHandler>();
    if (!puzzle || !flow) return;
    if (!isActive) {
        // Looping is switched off as well, or the test further down would take the stopped flow
        // for a running one and not start it again.
        flow->SetLoop(false);
        flow->Stop();
        return;
    }
    const bool onScreen = puzzle->Overlaps(puzzle->mTouchCtrl.mTouchArea, flow->GetTransform(), BubbleSize());
    // A flow that already loops on screen is left alone, as playing it again would restart it.
    if (onScreen && flow->IsLoop()) return;
    // Off screen the flow is played without a loop. IsLoop is then false, so the first call that
    // finds it on screen gets past the test above and starts the loop.
    flow->SetLoop(onScreen);
    flow->Play();
}

}  // namespace veldrane
