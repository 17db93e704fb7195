/*
 * Flies one pooled piece of fruit. After Create the caller sets the public fields, and Init picks
 * a launch angle and a cut and turns ticking on. OnUpdate moves and spins the piece until it sinks
 * below mDropFadeY, where Fade takes over alpha and gravity by depth and finally returns the
 * object to its pool.
 */
#include "boardview/particles/JuiceParabolaHandler.h"

#include "assets/pools/AssetPoolSprite.h"
#include "boardview/ViewTools.h"
#include "platform/core/Time.h"
#include "platform/render/renderers/SpriteRenderer.h"

namespace veldrane {
namespace {

const RegisteredType<JuiceParabolaHandler> kJuiceParabolaHandlerType;

// Degrees per second.
constexpr float ROT_SPEED = 180;
constexpr float kMaxLaunchDegrees = 40;
constexpr float kFadeDepthUnits = 0.6f;
constexpr float kInvisibleAlpha = 0.001f;

// By colour * kCutsPerColor + cut.
const std::vector<std::string>& JuiceSprite() {
    // Built on the first call and kept. Colour 2 with cut 3 is entry 2 * 5 + 3 = 13,
    // "piece-blue-03.png".
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const std::string_view color : {"red", "green", "blue", "yellow", "pink", "orange", "purple"}) {
            for (int cut = 0; cut < JuiceParabolaHandler::kCutsPerColor; ++cut)
                all.push_back(fmt::format("piece-{}-{:02}.png", color, cut));
        }
        return all;
    }();
    return names;
}

Sprite* FindPiece(int color, int cut) {
    // Widened before the multiplication so that a huge colour code cannot overflow int. An index
    // outside the 35 names yields null.
    const long long index = static_cast<long long>(color) * JuiceParabolaHandler::kCutsPerColor + cut;
    if (index < 0 || index >= std::ssize(JuiceSprite())) return nullptr;
    return AssetPoolSprite::GetSprite("FRUITS", At(JuiceSprite(), index));
}

}  // namespace

void JuiceParabolaHandler::Describe(Type<JuiceParabolaHandler>& type) {
    type.Base<Behaviour>().Field("m_ColorCurve", &JuiceParabolaHandler::m_ColorCurve);
}

JuiceParabolaHandler* JuiceParabolaHandler::Create(GameObject* Parent) {
    return PrefabPoolExtensions::Spawn<JuiceParabolaHandler>(Parent, "addons/pembas/FruitSprite");
}

void JuiceParabolaHandler::WarmUp(int colorIndex) { FindPiece(colorIndex, 0); }

void JuiceParabolaHandler::OnCreate() {
    mSpriteRenderer = GetComponent<SpriteRenderer>();
    SetTicking(false);
}

void JuiceParabolaHandler::Init(int colorIndex, float Speed, int min, int max) {
    // The angle is measured from straight up, hence sine for x and cosine for y: 30 degrees at
    // speed 0.56 gives (0.28, 0.485).
    const float radians = LookRandom().Range(-kMaxLaunchDegrees, kMaxLaunchDegrees) * kRadiansPerDegree;
    mRollAngle = LookRandom().Range(-180.0f, 180.0f);
    mVelocity = Speed * Vec3(std::sin(radians), std::cos(radians), 0);
    GetTransform().SetLocalScale(Vec3(mDropSize));
    SetTicking(true);

    if (!mSpriteRenderer) return;
    // Equal bounds mean cut 0, whatever their value.
    mSpriteRenderer->SetSprite(FindPiece(colorIndex, max == min ? 0 : LookRandom().Range(min, max)));
    mSpriteRenderer->sortingLayer = SortingLayer::FruitEffect;
    mSpriteRenderer->color = kWhite.WithAlpha(mAlphaFade);
}

void JuiceParabolaHandler::OnUpdate() {
    const float seconds = Time::Delta();
    Transform& piece = GetTransform();
    mRollAngle += seconds * ROT_SPEED;
    piece.SetLocalRotation(RotationAboutZ(mSign * mRollAngle));
    const Vec2 position = piece.Position() + mVelocity * seconds;
    piece.SetPosition(Vec3(position, 0));
    mVelocity.y -= seconds * mDropFall;
    // 0.3 units below the line is depth 0.5.
    if (position.y < mDropFadeY) Fade((mDropFadeY - position.y) / kFadeDepthUnits);
}

void JuiceParabolaHandler::Fade(float depth) {
    const float solid = 1 - m_ColorCurve.Evaluate(depth, Clamp01(depth));
    const float alpha = Clamp01(mAlphaFade * solid);
    if (mSpriteRenderer) mSpriteRenderer->color = kWhite.WithAlpha(alpha);
    // This multiplies on every fading frame, so gravity dwindles cumulatively. Init does not
    // restore it, so a reused piece needs mDropFall set before each launch.
    mDropFall *= solid;
    if (alpha > kInvisibleAlpha) return;
    SetTicking(false);
    mRollAngle = 0;
    PrefabPoolExtensions::GreenRecycle(GetGameObject());
}

}  // namespace veldrane
