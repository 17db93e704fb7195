#include "platform/render/DrawList.h"

namespace veldrane {
namespace {

std::vector<DrawSource::Submit>& Sources() {
    static std::vector<DrawSource::Submit> sources;
    return sources;
}

}  // namespace

void Describe(EnumType<SortingLayer>& type) {
    type.Value("Background", SortingLayer::Background)
        .Value("Default", SortingLayer::Default)
        .Value("Effect", SortingLayer::Effect)
        .Value("FruitEffect", SortingLayer::FruitEffect)
        .Value("Overlay", SortingLayer::Overlay);
}

void DrawList::Add(const DrawItem& item) {
    if (item.vertices.empty()) return;
    DrawItem& added = mItems.emplace_back(item);
    if (!item.material) return;
    if (!added.texture) added.texture = item.material->MainTexture();
    if (!added.shader) added.shader = &item.material->GetShader();
}

DrawSource::DrawSource(Submit submit) { Sources().push_back(submit); }
std::span<const DrawSource::Submit> DrawSource::All() { return Sources(); }

}  // namespace veldrane
