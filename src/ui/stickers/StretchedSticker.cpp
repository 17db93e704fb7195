/*
 * Converts the camera's pixel rectangle to the UI root's units, takes off the padding and notifies
 * two lists of subscribers in turn. OnStart finds the root and measures first; after that
 * DoStretched runs again on a resize, or when it is called directly. Subscribers read rawWidth and
 * rawHeight, which are written before either list is invoked.
 */
#include "ui/stickers/StretchedSticker.h"

#include "platform/render/Camera.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/WidgetTools.h"

namespace veldrane {
namespace {

const RegisteredType<StretchedSticker> kStretchedStickerType;

}  // namespace

void StretchedSticker::Describe(Type<StretchedSticker>& type) {
    type.Base<Behaviour>()
        .Field("borderPadding", &StretchedSticker::borderPadding)
        .Field("uiCamera", &StretchedSticker::uiCamera)
        .Field("runOnlyOnce", &StretchedSticker::runOnlyOnce)
        .Field("onStretched", &StretchedSticker::onStretched)
        .Field("onAfterStretched", &StretchedSticker::onAfterStretched);
}

StretchedSticker* StretchedSticker::Of(const Ref<GameObject>& container) {
    return container ? container->GetComponent<StretchedSticker>() : nullptr;
}

void StretchedSticker::AddOnStretched(Object& owner, std::function<void()> callback, bool oneShot) {
    onStretched.Add(owner, std::move(callback), oneShot);
}

void StretchedSticker::AddOnAfterStretched(Object& owner, std::function<void()> callback, bool oneShot) {
    onAfterStretched.Add(owner, std::move(callback), oneShot);
}

void StretchedSticker::SetOnStretched(Object& owner, std::function<void()> callback, bool oneShot) {
    onStretched.Set(owner, std::move(callback), oneShot);
}

void StretchedSticker::SetOnAfterStretched(Object& owner, std::function<void()> callback, bool oneShot) {
    onAfterStretched.Set(owner, std::move(callback), oneShot);
}

float StretchedSticker::pixelSize() const { return mRoot ? mRoot->PixelSizeAdjustment() : 1; }

void StretchedSticker::DoStretched() {
    if (!uiCamera) uiCamera = WidgetTools::CameraForLayer(GetGameObject().Layer());
    // Without a camera nobody is notified, and the sizes keep their former values, 2 by 2 at
    // first.
    if (!uiCamera) return;

    const Rect pixels = uiCamera->PixelRect();
    Vec2 size(pixels.width, pixels.height);
    if (pixelSize() != 1 && size.y > 1) {
        // The height becomes the root's active height and the width keeps the proportion: 2560 by
        // 1440 pixels with an active height of 720 give 1280 by 720. A factor other than 1 can
        // only come from a root, so mRoot is set here.
        const auto activeHeight = static_cast<float>(mRoot->ActiveHeight());
        size = {size.x * activeHeight / size.y, activeHeight};
    }
    mRawWidth = FloorToInt(size.x - borderPadding.x);
    mRawHeight = FloorToInt(size.y - borderPadding.y);

    onStretched.Invoke();
    onAfterStretched.Invoke();
    if (runOnlyOnce) SetEnabled(false);
}

void StretchedSticker::OnCreate() {
    UiRoot::OnScreenResize().Add(this, [this] {
        // A resize before the first frame is left to OnStart, which has yet to find the root.
        if (mStarted && runOnlyOnce) DoStretched();
    });
}

void StretchedSticker::OnStart() {
    mRoot = GetGameObject().GetComponentInParent<UiRoot>();
    DoStretched();
    // Set after the callbacks, so a sticker created by one of them still subscribes in Follow
    // instead of laying itself out at once.
    mStarted = true;
}

void StretchedSticker::OnDestroy() { UiRoot::OnScreenResize().RemoveOwnedBy(*this); }

}  // namespace veldrane
