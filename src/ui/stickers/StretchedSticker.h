// Measures the screen in the UI root's units at its first frame, and tells whatever lays itself out by that size.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/CallbackList.h"

namespace veldrane {

class Camera;
class UiRoot;

class StretchedSticker final : public Behaviour {
public:
    static void Describe(Type<StretchedSticker>& type);

    // The sticker of a container, or null when there is no container or it has none.
    static StretchedSticker* Of(const Ref<GameObject>& container);

    // A subscription ends with its owner, so the callback may capture it. Subscribers pass runOnlyOnce as `oneShot`.
    void AddOnStretched(Object& owner, std::function<void()> callback, bool oneShot);
    void AddOnAfterStretched(Object& owner, std::function<void()> callback, bool oneShot);
    // These two replace all the others.
    void SetOnStretched(Object& owner, std::function<void()> callback, bool oneShot);
    void SetOnAfterStretched(Object& owner, std::function<void()> callback, bool oneShot);
    // Leaves onAfterStretched as it is.
    void Clear() { onStretched.Clear(); }

    // Less the padding.
    int rawWidth() const { return mRawWidth; }
    int rawHeight() const { return mRawHeight; }
    // The first stretch is over, even if it found no camera.
    bool GetIsStarted() const { return mStarted; }
    // The root's units to a screen pixel.
    float pixelSize() const;

    void DoStretched();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Vec2 borderPadding{0};
    // That of the object's layer unless it is set.
    Ref<Camera> uiCamera;
    // Only such a sticker measures again when the screen is resized.
    bool runOnlyOnce = true;
    CallbackList onStretched;
    CallbackList onAfterStretched;

private:
    int mRawWidth = 2;
    int mRawHeight = 2;
    bool mStarted = false;
    Ref<UiRoot> mRoot;
};

}  // namespace veldrane
