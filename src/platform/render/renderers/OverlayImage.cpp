/*
 * Keeps one shared list of the overlays that are switched on: enabling appends and disabling
 * removes, so one switched off and on again moves to the end.
 */
#include "platform/render/renderers/OverlayImage.h"

namespace veldrane {
namespace {

std::vector<OverlayImage*> gOverlays;

const RegisteredType<OverlayImage> kOverlayImageType;

}  // namespace

void OverlayImage::Describe(Type<OverlayImage>& type) {
    type.Base<Behaviour>().Field("texture", &OverlayImage::texture).Field("color", &OverlayImage::color);
}

std::span<OverlayImage* const> OverlayImage::All() { return gOverlays; }
void OverlayImage::OnEnable() { gOverlays.push_back(this); }
void OverlayImage::OnDisable() { std::erase(gOverlays, this); }

}  // namespace veldrane
