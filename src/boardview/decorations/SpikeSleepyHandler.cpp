/*
 * Shows a spike with separate eyes that blink at uneven intervals. StartBlinking shows the eyes
 * and starts a routine, and the eye object's active flag is what keeps that routine going:
 * BlinkHide clears it, and the loop ends at its next test. The pauses are those of
 * SpikePinkHandler.
 */
#include "boardview/decorations/SpikeSleepyHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/decorations/SpikePinkHandler.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

const RegisteredType<SpikeSleepyHandler> kSpikeSleepyHandlerType;

constexpr int kBlinkFramesPerSecond = 8;
// The eyes must be drawn over the body: with the body at 10 they get 12.
constexpr int kBlinkDepthStep = 2;

}  // namespace

void SpikeSleepyHandler::Describe(Type<SpikeSleepyHandler>& type) {
    type.Base<Behaviour>()
        .Field("playOnAwake", &SpikeSleepyHandler::playOnAwake)
        .Field("ScaleOnAwake", &SpikeSleepyHandler::ScaleOnAwake);
}

SpikeSleepyHandler* SpikeSleepyHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<SpikeSleepyHandler>(parent, "addons/pembas/SpikeSleepy");
}

void SpikeSleepyHandler::OnCreate() {
    mSpike = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mSpikeAnim = K2UIPrefs::FindComponent<SpriteAnimation>(GetGameObject(), "BScale/blink");
    mBlinkSprite = K2UIPrefs::FindCallSprite(GetGameObject(), "BScale/blink");
    if (ScaleOnAwake) GetTransform().SetLocalScale(Vec3(BubblesFooter::zoomTree));
}

void SpikeSleepyHandler::OnEnable() {
    if (playOnAwake) PlayTwinkle();
}

void SpikeSleepyHandler::SetSprite(std::string_view file) {
    if (mSpike) ShowAtNaturalSize(*mSpike, file);
}

void SpikeSleepyHandler::SetSleepyDepth(int value) {
    if (mSpike) mSpike->SetDepth(value);
    if (mBlinkSprite) mBlinkSprite->SetDepth(value + kBlinkDepthStep);
}

void SpikeSleepyHandler::BlinkHide() {
    if (mSpikeAnim) mSpikeAnim->GetGameObject().SetActive(false);
}

void SpikeSleepyHandler::StartBlinking(std::string_view prefix) {
    // The routine uses the animation without a test, so it must not start without one.
    if (!mSpikeAnim) return;
    mSpikeAnim->GetGameObject().SetActive(true);
    // Holds the eyes still until the first blink, which comes after 0.12 s plus a pause of 0.8 to
    // 3 s.
    mSpikeAnim->Pause();
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoStartAnimation", CoStartAnimation(prefix));
}

Routine SpikeSleepyHandler::CoStartAnimation(std::string_view prefix) {
    co_yield CoroutineTool::waitForSeconds_0_12;
    // Tested once a round, so after a hide one last blink may still be requested before the loop
    // ends.
    while (mSpikeAnim->GetGameObject().ActiveSelf()) {
        co_yield PickForLook(SpikePinkHandler::ArrayYieldWait);
        EyeAnimation(*mSpikeAnim, prefix);
        co_yield CoroutineTool::waitForEndOfFrame;
    }
}

void SpikeSleepyHandler::EyeAnimation(SpriteAnimation& animation, std::string_view prefix) {
    // At 8 frames a second, a blink of four frames would last half a second.
    CrossBoard::BossAIBubble_PlayAnimation(animation, prefix, false, kBlinkFramesPerSecond);
}

}  // namespace veldrane
