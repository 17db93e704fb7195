/*
 * Plays one splash per Init: it paints the splat and drops, shifts the object a little, restarts
 * the splat's clock and throws a separate fruit piece. OnUpdate then fades just the splat and
 * switches its own ticking off once that is invisible, so the object stays idle until the next
 * Init. The piece flies and recycles itself on its own.
 */
#include "boardview/particles/JuiceExplosionHandler.h"

#include "assets/AssetBundleManager.h"
#include "assets/pools/AssetPoolManager.h"
#include "assets/pools/AssetPoolSprite.h"
#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSprite.h"
#include "boardview/particles/JuiceParabolaHandler.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Time.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "puzzle/board/BubblesFooter.h"

namespace veldrane {
namespace {

const RegisteredType<JuiceExplosionHandler> kJuiceExplosionHandlerType;

// One colour code is looked up here, in WaterDropsMaterial and in the piece list of
// JuiceParabolaHandler, so all three must keep the same colour order.
constexpr BubbleSprite::Names<7> JuicesSprite{"juice1x1-red.png",    "juice1x1-green.png", "juice1x1-blue.png",
                                              "juice1x1-yellow.png", "juice1x1-pink.png",  "juice1x1-orange.png",
                                              "juice1x1-purple.png"};
constexpr BubbleSprite::Names<7> WaterDropsMaterial{
    "gl-shader/PARTICLE/m_fx_piece_down1x1_red",   "gl-shader/PARTICLE/m_fx_piece_down1x1_green",
    "gl-shader/PARTICLE/m_fx_piece_down1x1_blue",  "gl-shader/PARTICLE/m_fx_piece_down1x1_yellow",
    "gl-shader/PARTICLE/m_fx_piece_down1x1_pink",  "gl-shader/PARTICLE/m_fx_piece_down1x1_orange",
    "gl-shader/PARTICLE/m_fx_piece_down1x1_purple"};

// World units, and world units per second.
constexpr float kScatter = 0.02f;
// A piece thrown straight up at 0.56 against gravity 2 rises about 0.56 * 0.56 / 4 = 0.08 units
// and is back at its start after about 0.56 seconds.
constexpr float kPieceSpeed = 0.56f;
constexpr float kPieceGravity = 2;
constexpr float kInvisibleAlpha = 0.0001f;

}  // namespace

void JuiceExplosionHandler::Describe(Type<JuiceExplosionHandler>& type) {
    type.Base<Behaviour>().Field("m_ColorCurve", &JuiceExplosionHandler::m_ColorCurve);
}

void JuiceExplosionHandler::OnCreate() {
    pr2 = K2UIPrefs::FindComponent<SpriteRenderer>(GetGameObject(), "Sparks");
    pr3 = K2UIPrefs::FindComponent<Renderer>(GetGameObject(), "WaterDrops");
    SetTicking(false);
}

void JuiceExplosionHandler::Init(int color) {
    Paint(color);
    const float radians = LookRandom().Range(0.0f, 2 * kPi);
    const Vec2 scatter = kScatter * Vec2(std::cos(radians), std::sin(radians));
    // The shift has a fixed length and a random direction. LaunchPiece reads the position later,
    // so the fruit starts from the shifted point.
    GetTransform().SetPosition(Vec3(Vec2(GetTransform().Position()) + scatter, 0));

    // The object is reused, so its age must return to 0 before it ticks again.
    mLife0 = 0;
    mLifeFade = LookRandom().Range(0.8f, 1.0f);
    SetTicking(true);
    LaunchPiece(color);
}

void JuiceExplosionHandler::WarmUp(std::span<const int> colors) {
    for (const int color : colors) {
        const std::string_view splat = BubbleSprite::NameIn(JuicesSprite, color);
        const std::string_view drops = BubbleSprite::NameIn(WaterDropsMaterial, color);
        // A colour that lacks either name is skipped whole, its fruit included.
        if (splat.empty() || drops.empty()) continue;
        AssetPoolSprite::GetSprite("JUICES", splat);
        if (AssetPoolManager::mMatrlsPool) AssetPoolManager::mMatrlsPool->Load(drops);
        JuiceParabolaHandler::WarmUp(color);
    }
}

void JuiceExplosionHandler::Paint(int color) {
    const std::string_view splat = BubbleSprite::NameIn(JuicesSprite, color);
    const std::string_view drops = BubbleSprite::NameIn(WaterDropsMaterial, color);
    if (pr2) {
        pr2->SetSprite(splat.empty() ? nullptr : AssetPoolSprite::GetSprite("JUICES", splat));
        pr2->color = kWhite;
        pr2->GetTransform().SetLocalRotation(RotationAboutZ(LookRandom().Range(0.0f, 360.0f)));
        pr2->GetTransform().SetLocalScale(Vec3(LookRandom().Range(0.8f, 1.0f) * BubblesFooter::PixSpriteScale));
    }
    if (pr3 && !drops.empty()) pr3->SetSharedMaterial(Orlin::AssetBundleManager::ABLoadMaterial(drops));
}

void JuiceExplosionHandler::LaunchPiece(int color) const {
    JuiceParabolaHandler* piece = JuiceParabolaHandler::Create(nullptr);
    if (!piece) return;
    const Vec3 here = GetTransform().Position();
    piece->GetTransform().SetPosition(here);
    piece->mSign = LookRandom().Range(-1.0f, 1.0f) < 0 ? -1 : 1;
    piece->mDropFall = kPieceGravity;
    piece->mAlphaFade = 1;
    // Fading starts when the piece drops back below its launch height.
    piece->mDropFadeY = here.y;
    piece->mDropSize = BubblesFooter::PixSpriteScale;
    // Init reads the size and alpha set above, so it comes last. The range 1 to before 5 picks
    // cuts 1 to 4.
    piece->Init(color, kPieceSpeed, 1, JuiceParabolaHandler::kCutsPerColor);
}

void JuiceExplosionHandler::OnUpdate() {
    mLife0 += Time::Delta();
    const float age = mLife0 / mLifeFade;
    // The curve gives the faded share. With mLifeFade 0.8, 0.4 seconds make age 0.5, and a curve
    // value of 0.25 there gives alpha 0.75.
    const float alpha = 1 - m_ColorCurve.Evaluate(age, Clamp01(age));
    if (pr2) pr2->color = kWhite.WithAlpha(alpha);
    // Ticking ends only if the curve comes within kInvisibleAlpha of 1.
    if (alpha < kInvisibleAlpha) SetTicking(false);
}

}  // namespace veldrane
