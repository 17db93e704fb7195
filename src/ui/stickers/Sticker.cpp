#include "ui/stickers/Sticker.h"

#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

// A marker's place comes back from world space a hair off, which must not cost a whole unit when it is rounded.
constexpr float kPlacesPerUnit = 128;

}  // namespace

void Sticker::Describe(Type<Sticker>& type) { type.Base<Behaviour>().Method("DoSticker", &Sticker::DoSticker); }

void Sticker::Follow(const Ref<GameObject>& container, Turn turn, WhenLate late) {
    StretchedSticker* sticker = StretchedSticker::Of(container);
    if (!sticker) return;
    if (late == WhenLate::LayOutNow && sticker->GetIsStarted()) return DoSticker();

    CallbackList& notice = turn == Turn::Stretched ? sticker->onStretched : sticker->onAfterStretched;
    notice.Add(this, [this] { DoSticker(); }, sticker->runOnlyOnce);
}

Vec3 Sticker::Locate(const GameObject& marker) const {
    const Vec3 place = GetTransform().InverseTransformPoint(marker.GetTransform().Position());
    return glm::round(place * kPlacesPerUnit) / kPlacesPerUnit;
}

int Sticker::Span(float top, float bottom) { return TruncateTo(std::abs(std::ceil(top - bottom))); }

}  // namespace veldrane
