/*
 * Gathers what is to be drawn and prepares the test for quads that no view shows. SetCameras comes
 * first, then Aim for each item, then Misses for its quads. What remains goes to Add, and an item
 * that lost all its quads goes to AddUnseen.
 */
#include "platform/render/DrawList.h"

#include "platform/render/Camera.h"

namespace veldrane {
namespace {

std::vector<DrawSource::Submit>& Sources() {
    // Made at the first call, because DrawSource objects in other files register during static
    // initialisation, whose order across files is not fixed.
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

void ViewCull::SetCameras(std::span<const Camera* const> cameras) {
    mKnown = true;
    mViews.clear();
    // The matrix is a copy of the camera's view as it is now, so a camera that moves later needs
    // another SetCameras. The camera itself is still read in Aim and must live until then.
    for (const Camera* camera : cameras) mViews.push_back({camera->WorldToView(), camera});
}

void ViewCull::Aim(const DrawItem& item) {
    mAimed.clear();
    for (const View& view : mViews) {
        // When no view is left for the layer, mAimed stays empty and Misses is true for every
        // quad.
        if (!view.camera->DrawsLayer(item.layer)) continue;
        // Only the three columns of the view's matrix times the item's that the plane z = 0 needs, and only their x, y
        // and z.
        const Mat4& worldToView = view.worldToView;
        const auto inView = [&](const Vec4& column) {
            return Vec3(worldToView[0]) * column.x + Vec3(worldToView[1]) * column.y + Vec3(worldToView[2]) * column.z +
                   Vec3(worldToView[3]) * column.w;
        };
        const Vec3 xAxis = inView(item.toWorld[0]), yAxis = inView(item.toWorld[1]), origin = inView(item.toWorld[3]);
        // The absolute axes give the farthest reach of the four corners without working out each:
        // an axis of -0.5 and a half size of 2 reach 1 either way.
        mAimed.push_back({xAxis, yAxis, origin, glm::abs(xAxis), glm::abs(yAxis), glm::abs(origin) * kRoundingRoom});
    }
}

void DrawList::Add(const DrawItem& item) {
    if (item.vertices.empty()) return;
    DrawItem& added = mItems.emplace_back(item);
    if (!item.material) return;
    // Filled in on the list's own copy, so the caller's item is unchanged. An item without a
    // material keeps its nulls.
    if (!added.texture) added.texture = item.material->MainTexture();
    if (!added.shader) added.shader = &item.material->GetShader();
}

void DrawList::AddUnseen(const DrawItem& item) {
    // It is never drawn, so its texture is all that counts.
    DrawItem& added = mItems.emplace_back(item);
    // Add would refuse an item without vertices, which is why this one is entered here directly.
    added.vertices = {};
    if (!added.texture && item.material) added.texture = item.material->MainTexture();
}

DrawSource::DrawSource(Submit submit) { Sources().push_back(submit); }
std::span<const DrawSource::Submit> DrawSource::All() { return Sources(); }

}  // namespace veldrane
