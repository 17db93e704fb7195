#include "boardview/ViewTools.h"

#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

float Resize(Widget& widget, float factor, Rounding rounding) {
    const auto round = rounding == Rounding::Up ? CeilToInt : FloorToInt;
    widget.SetSize(round(factor * widget.Width()), round(factor * widget.Height()));
    return factor;
}

}  // namespace

RandomStream& LookRandom() {
    static RandomStream stream;
    return stream;
}

void ShowAtNaturalSize(SpriteWidget& sprite, std::string_view name) {
    sprite.SetSpriteName(name);
    sprite.SetAspectSource(AspectSource::Free);
    sprite.MakePixelPerfect();
}

float FitWidth(Widget& widget, float width, Rounding rounding) {
    return Resize(widget, ScaleToFit(width, widget.Width()), rounding);
}

float FitHeight(Widget& widget, float height, Rounding rounding) {
    return Resize(widget, ScaleToFit(height, widget.Height()), rounding);
}

float ScaleToFit(float size, int length) { return length > 0 ? size / length : 1; }

GameObject* SpawnAt(std::string_view file, const Vec3& position) {
    return PrefabPoolExtensions::SpawnGameObject(nullptr, file, position);
}

}  // namespace veldrane
