// Opens a popup with a sound, a wobble of its scale and a fade of its panel, and switches the animators on and below
// its object between "Open" and "Close". Scripts reach it through the library "WdgtPopup".
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

struct lua_State;

namespace veldrane {

class Animator;

class WdgtPopupAnimation final : public Behaviour {
public:
    static constexpr std::string_view libName = "WdgtPopup";
    static constexpr int kDefaultSound = 661;

    static void Describe(Type<WdgtPopupAnimation>& type);
    static void Register(lua_State* L);

    // From the pose that the target had at creation. The callback runs after 0.4 s, unless the popup is shown again
    // first.
    void ShowPopup(TweenCallback callback, int efxSoundId);
    void PopupAnimatorState(std::string_view triggername);

    void OnCreate() override;

    // What is scaled and faded.
    Ref<GameObject> mTarget;

private:
    struct Pose {
        Vec3 originalPos;
        Vec3 originalScale;
    };

    const Pose& RestPose();

    std::optional<Pose> mRestPose;
    std::vector<Ref<Animator>> animatorsList;
};

}  // namespace veldrane
