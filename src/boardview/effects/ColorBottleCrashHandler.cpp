/*
 * Sends two tinted clouds of dust from the effect's place to x = -1 and x = 1, at unchanged height
 * and depth. The coroutine holds each cloud as a loan, gives both back after two seconds and
 * recycles the effect a frame later.
 */
#include "boardview/effects/ColorBottleCrashHandler.h"

#include "boardview/ViewTools.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace veldrane {
namespace {

const RegisteredType<ColorBottleCrashHandler> kColorBottleCrashHandlerType;

constexpr std::array matchColors{
    Color::FromBytes(215, 26, 37),  Color::FromBytes(68, 160, 56),  Color::FromBytes(40, 70, 248),
    Color::FromBytes(254, 166, 40), Color::FromBytes(244, 96, 126), Color::FromBytes(234, 104, 30),
    Color::FromBytes(158, 18, 144),
};
constexpr float kDustUnitsPerSecond = 2;

void PaintColor(const GameObject& dust, int color) {
    // Codes 0 to 6 pick a colour, and -1 or 7 gives white. The tint is written at each use, white
    // included, because a pooled cloud may still have the colour of its last splash.
    const Color tint = color >= 0 && color < std::ssize(matchColors) ? At(matchColors, color) : kWhite;
    for (const std::string_view path : {"Bubble/Burst", "Bubble/Glow"}) {
        if (auto* particles = K2UIPrefs::FindComponent<ParticleSystem>(dust, path)) particles->startColor = tint;
    }
}

}  // namespace

void ColorBottleCrashHandler::Describe(Type<ColorBottleCrashHandler>& type) { type.Base<OneShotEffect>(); }

ColorBottleCrashHandler* ColorBottleCrashHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<ColorBottleCrashHandler>(parent, "addons/pembas/ColorBottleCrash");
}

void ColorBottleCrashHandler::Play(int color) {
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoStartAnimation", CoStartAnimation(color));
}

Routine ColorBottleCrashHandler::CoStartAnimation(int color) {
    // Either loan may be empty when its spawn failed, and the other cloud still flies.
    PoolLoan left = SendDust(color, -1);
    PoolLoan right = SendDust(color, 1);
    co_yield CoroutineTool::waitForSeconds_2;
    left.GiveBack();
    right.GiveBack();
    co_yield CoroutineTool::waitForEndOfFrame;
    Recycle();
}

PoolLoan ColorBottleCrashHandler::SendDust(int color, float toX) const {
    GameObject* dust = SpawnParticles("addons/pembas/DustColorBottle");
    if (!dust) return {};
    PaintColor(*dust, color);
    Transform& transform = dust->GetTransform();
    const Vec3 from = transform.Position();
    // A splash that was cut short has left its flight running.
    Tweens::Kill(transform);
    // Based on speed, so the 2 is units per second and not a duration. From x = 0.5 the right
    // cloud arrives after 0.25 s and the left one after 0.75 s. From a start between -1 and 1
    // neither needs more than 1 s, well within the two seconds of the loan.
    Tweens::Move(transform, {toX, from.y, from.z}, kDustUnitsPerSecond).SetSpeedBased();
    return PoolLoan(dust);
}

}  // namespace veldrane
