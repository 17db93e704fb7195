/*
 * Turns the cameras' views into frames. Each Draw stage batches the screen into gBatcher, notes
 * which textures it drew and hands the result to the presenter. Capture, Snapshot and Prepare run
 * the Geometry stage again and use a batcher of their own, so LastFrame and IsTextureDrawn go on
 * describing the last Draw stage.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/gpu/Batcher.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/scene/FrameLoop.h"

namespace veldrane {
namespace {

Batcher gBatcher;
std::function<void(const Frame&)> gPresenter;
std::vector<int> gDrawnTextures;
int gDrawCallCounter = 0;

void BatchScreen(Batcher& batcher) {
    const std::span<Camera* const> cameras = Camera::All();
    // The camera with the lowest depth sets the background, made opaque; without cameras it is
    // black.
    batcher.Begin(cameras.empty() ? kBlack : cameras.front()->backgroundColor.WithAlpha(1), cameras);
    for (const Camera* camera : cameras) batcher.AddView(*camera);
    batcher.AddOverlays();
}

void NoteDrawnTextures() {
    static std::vector<int> ids;
    ids.clear();
    for (const DrawItem& item : gBatcher.Items()) {
        if (!item.texture) continue;
        const int id = item.texture->InstanceId();
        // Keeps the ids sorted and free of duplicates: 5 goes between 3 and 9, and a second 5 is
        // skipped. IsTextureDrawn's binary search relies on this order.
        const auto place = std::ranges::lower_bound(ids, id);
        if (place == ids.end() || *place != id) ids.insert(place, id);
    }
    // The counter rises only when the set of textures differs from the last stage's. The order in
    // which they were drawn makes no difference, as both lists are sorted.
    if (ids == gDrawnTextures) return;
    gDrawnTextures = ids;
    ++gDrawCallCounter;
}

void DrawStage() {
    BatchScreen(gBatcher);
    // Has to follow BatchScreen, since it reads the items in gBatcher. Both run without a
    // presenter too, so the statistics and the drawn textures stay current.
    NoteDrawnTextures();
    if (gPresenter) gPresenter(gBatcher.Result());
}

Image DrawToImage(const Frame& frame) {
    return GraphicsDevice::Get().DrawToImage(frame, Screen::Width(), Screen::Height());
}

const FrameTask kDraw(FrameStage::Draw, &DrawStage);

}  // namespace

DrawStats Graphics::Stats() {
    return {static_cast<int>(LastFrame().batches.size()), static_cast<int>(LastFrame().vertices.size())};
}

const Frame& Graphics::LastFrame() { return gBatcher.Result(); }

bool Graphics::IsTextureDrawn(const Texture& texture) {
    return std::ranges::binary_search(gDrawnTextures, texture.InstanceId());
}

int Graphics::DrawCallCounter() { return gDrawCallCounter; }

Image Graphics::Capture() {
    // Brings the geometry up to date with changes made since the last frame.
    FrameLoop::RunStage(FrameStage::Geometry);
    Batcher batcher;
    BatchScreen(batcher);
    return DrawToImage(batcher.Result());
}

Image Graphics::Snapshot(const Camera& camera, bool transparent) {
    FrameLoop::RunStage(FrameStage::Geometry);
    Batcher batcher;
    const Camera* const cameras[] = {&camera};
    // A transparent snapshot starts from black with alpha 0. Only this camera's view is added, and
    // no overlays.
    batcher.Begin(transparent ? kBlack.WithAlpha(0) : camera.backgroundColor.WithAlpha(1), cameras);
    batcher.AddView(camera);
    return DrawToImage(batcher.Result());
}

void Graphics::Prepare() {
    FrameLoop::RunStage(FrameStage::Geometry);
    // The Geometry stage has run even when no device is open; only the batching and the sending of
    // textures are skipped.
    if (!GraphicsDevice::IsOpen()) return;
    Batcher batcher;
    BatchScreen(batcher);
    GraphicsDevice::Get().SendTextures(batcher.Result());
}

// The picture is captured and encoded before Replace is called, so a failure there leaves the file
// as it was.
void Graphics::SaveScreenshot(const std::string& file) { Files::Replace(file, Capture().EncodePng(false)); }

void Graphics::SetPresenter(std::function<void(const Frame&)> presenter) { gPresenter = std::move(presenter); }

}  // namespace veldrane
