// The top of a tree of widgets. It scales its object so that the screen is `ActiveHeight` local units high, which is
// two world units: what an orthographic camera of size 1 sees.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/CallbackList.h"

namespace veldrane {

class UiRoot final : public Behaviour {
public:
    static void Describe(Type<UiRoot>& type);

    // `height`, or more on a screen so narrow that `width` would not fit.
    int ActiveHeight() const;
    // Local units to a screen pixel.
    float PixelSizeAdjustment() const;

    // Runs in the first frame with a new screen size, after the roots have been scaled to it.
    static CallbackList& OnScreenResize();

    // Gives its object a panel when it has none.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The area that is always in view. A width of 0 asks for the height alone.
    int width = 720;
    int height = 1280;

private:
    static void FollowScreenSize();
    void FitScreen();

    static const struct FrameTask kFollowScreenSize;
};

}  // namespace veldrane
