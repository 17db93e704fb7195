/*
 * Copies the chosen coordinates of a marker into the object's local position, once the stretched
 * callbacks are done. A tack created after the container has started waits for its next stretch.
 */
#include "ui/stickers/WdgtPhotoTack.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtPhotoTack> kWdgtPhotoTackType;

}  // namespace

void Describe(EnumType<WdgtPhotoTack::Tacking>& type) {
    using enum WdgtPhotoTack::Tacking;
    type.Value("None", None).Value("Horizontal", Horizontal).Value("Vertical", Vertical).Value("Nail", Nail);
}

void WdgtPhotoTack::Describe(Type<WdgtPhotoTack>& type) {
    type.Base<Sticker>()
        .Field("tackPosition", &WdgtPhotoTack::tackPosition)
        .Field("tackingInt", &WdgtPhotoTack::tackingInt)
        .Field("widgetContainer", &WdgtPhotoTack::widgetContainer);
}

void WdgtPhotoTack::DoSticker() {
    Transform& transform = GetTransform();
    Vec3 place = transform.LocalPosition();
    const Transform* parent = transform.Parent();
    // Local positions are relative to the parent, so the marker is brought into that space. An
    // object without a parent stays where it is.
    const Vec3 marker = parent ? parent->InverseTransformPoint(tackPosition->GetTransform().Position()) : place;
    tackPosition->SetActive(false);

    // From 10, 20, 5 and a marker at 40, -8, Horizontal gives 40, 20, 5 and Nail gives 40, -8, 5.
    if (tackingInt == Tacking::Horizontal || tackingInt == Tacking::Nail) place.x = marker.x;
    if (tackingInt == Tacking::Vertical || tackingInt == Tacking::Nail) place.y = marker.y;
    transform.SetLocalPosition(place);
}

}  // namespace veldrane
