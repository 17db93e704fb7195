// The look of a cloud, which sways gently.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class SpriteWidget;
namespace BubbleData {
struct Bubble;
}

class CloudBubbleHandler final : public Behaviour {
public:
    static void Describe(Type<CloudBubbleHandler>& type);
    static CloudBubbleHandler* Create(GameObject* parent);

    void SetSprite(const BubbleData::Bubble& bubbleInfo);
    void Play();

    void OnCreate() override;
    // Ends what an earlier use left running, so Play has to come after the object is enabled.
    void OnEnable() override { StopAllRoutines(); }
    void OnDisable() override;

    Ref<SpriteWidget> mCloudSprite;

private:
    Routine CoCloudAnimation();

    // Groups the sway's tweens, so that they can be ended together; set in OnCreate.
    std::string mTweenId;
};

}  // namespace veldrane
