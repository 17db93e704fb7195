/*
 * Sizes widgets, spawns templates and keeps positions inside the visible screen. The two fit
 * functions turn a wanted length into a scale and pass it through Resize, which hands the same
 * scale back.
 */
#include "boardview/ViewTools.h"

#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetTools.h"
#include "puzzle/board/BubblesFooter.h"

namespace veldrane {
namespace {

// Each side is rounded by itself, and the factor returned is the unrounded one. Fitting 40 x 25 to
// a width of 60 gives 1.5 and 60 x 38, or 60 x 37 when rounding down.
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

// The screen is 2 world units high and 2 x PixWideRatio wide about the origin.
Vec3 InFreeView(Vec3 position, const Bounds& reach, std::initializer_list<Ref<GameObject>> controls) {
    const float halfWidth = BubblesFooter::PixWideRatio;
    // The screen's bottom edge, which holds when no control is active.
    float floor = -1;
    for (const Ref<GameObject>& control : controls) {
        if (!control || !control->ActiveInHierarchy()) continue;
        floor = std::max(floor, WidgetTools::WorldBounds(control->GetTransform()).max.y);
    }
    // The left edge is applied last, so it wins when the reach is wider than the screen.
    position.x = std::max(-halfWidth - reach.min.x, std::min(position.x, halfWidth - reach.max.x));
    // With a floor of -0.5 and a reach from -0.2 to 0.2, y is kept between -0.3 and 0.8.
    position.y = std::min(std::max(position.y, floor - reach.min.y), 1 - reach.max.y);
    return position;
}

}  // namespace veldrane
