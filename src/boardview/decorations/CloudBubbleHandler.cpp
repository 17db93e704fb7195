/*
 * Shows a cloud picture and rocks and squashes it without end. SetSprite picks the picture from
 * the record; Play starts a routine that waits a short while and then sets up one looping
 * sequence. The sequence outlives the routine, so it is ended through its id, on a new Play or
 * when the object is disabled.
 */
#include "boardview/decorations/CloudBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSprite.h"
#include "foundation/CoroutineTool.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<CloudBubbleHandler> kCloudBubbleHandlerType;

// One of these comes first, so that neighbours sway out of step.
constexpr std::array<WaitForSeconds, 5> CloudArrayYieldWait{{{0.12f}, {0.15f}, {0.2f}, {0.42f}, {1}}};
constexpr float kSwayDegrees = 5;
constexpr float kSwingSeconds = 1.2f;
constexpr Vec3 kSquashed{1, 0.92f, 1};

}  // namespace

void CloudBubbleHandler::Describe(Type<CloudBubbleHandler>& type) { type.Base<Behaviour>(); }

CloudBubbleHandler* CloudBubbleHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CloudBubbleHandler>(parent, "addons/pembas/CloudBubble");
}

void CloudBubbleHandler::OnCreate() {
    mCloudSprite = K2UIPrefs::FindCallSprite(GetGameObject(), "BBL");
    mTweenId = TwxExtension::IdOf(*this) + "Cloud";
}

void CloudBubbleHandler::OnDisable() { Tweens::CompleteAndKill(mTweenId); }

void CloudBubbleHandler::SetSprite(const BubbleData::Bubble& bubbleInfo) {
    ShowAtNaturalSize(*mCloudSprite, BubbleSprite::GetUri(bubbleInfo.t));
    mCloudSprite->GetGameObject().SetActive(true);
}

void CloudBubbleHandler::Play() {
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoCloudAnimation", CoCloudAnimation());
}

Routine CloudBubbleHandler::CoCloudAnimation() {
    // Ends the sway of an earlier Play, which would otherwise turn the same transform alongside
    // the new one.
    Tweens::CompleteAndKill(mTweenId);
    co_yield PickForLook(CloudArrayYieldWait);

    Transform& cloud = mCloudSprite->GetTransform();
    // The loop's last turn ends at +5 degrees, so starting there lets each repeat join on without
    // a jump.
    cloud.SetLocalRotation(RotationAboutZ(kSwayDegrees));
    const Sequence sway = Tweens::NewSequence().SetId(mTweenId).SetLoops(kLoopForever);
    float start = 0;
    // Two swings of 1.2 s make a loop of 2.4 s: to -5 degrees, then back to +5. In each, the cloud
    // is squashed for 0.6 s and regains its height for 0.6 s.
    for (const float degrees : {-kSwayDegrees, kSwayDegrees}) {
        sway.Insert(start, Tweens::LocalRotate(cloud, {0, 0, degrees}, kSwingSeconds).SetEase(Ease::InOutQuad))
            .Insert(start, Tweens::Scale(cloud, kSquashed, kSwingSeconds / 2))
            .Insert(start + kSwingSeconds / 2, Tweens::Scale(cloud, Vec3(1), kSwingSeconds / 2));
        start += kSwingSeconds;
    }
}

}  // namespace veldrane
