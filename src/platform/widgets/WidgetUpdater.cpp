/*
 * Runs the widgets' part of a frame on one shared state. Enqueue collects changed widgets, and Add
 * and Remove keep the list of panels. Update then refreshes the views, checks textures, updates
 * the queued widgets and batches the result, which Submit passes on to the renderer. The views
 * have to come before the widgets that are tested against them, and batching after the fills that
 * can change a panel's draw calls.
 */
#include "platform/widgets/WidgetUpdater.h"

#include "platform/core/EngineLog.h"
#include "platform/core/ScopeExit.h"
#include "platform/render/Camera.h"
#include "platform/scene/FrameLoop.h"
#include "platform/widgets/DrawCall.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/text/GlyphAtlas.h"

namespace veldrane {
namespace {

// A fill may change other widgets. One that keeps changing itself waits for the next frame after so many rounds.
constexpr int kMaxRounds = 4;
constexpr float kFarAway = std::numeric_limits<float>::max();

struct CameraView {
    // Followed only inside UpdateViews, which gathers the list anew before reading it.
    const Camera* camera;
    Bounds box;
};

struct State {
    // The enabled panels, in drawing order while `sorted`.
    std::vector<Panel*> panels;
    bool sorted = true;
    bool updating = false;
    // References, because a queued widget may be destroyed before its turn comes.
    std::vector<Ref<Widget>> queue;
    std::vector<Ref<Widget>> round;
    std::vector<CameraView> views;
    WidgetUpdater::Counts totals;
} gState;

// Encloses the eight corners of what the camera sees, so for a tilted or perspective camera the
// box is larger than the view itself.
Bounds ViewOf(const Camera& camera) {
    const Vec3 first = camera.ScreenToWorldPoint({0, 0, camera.nearClipPlane});
    Bounds box{first, first};
    for (const int x : {0, camera.PixelWidth()}) {
        for (const int y : {0, camera.PixelHeight()}) {
            for (const float z : {camera.nearClipPlane, camera.farClipPlane}) {
                box.Include(camera.ScreenToWorldPoint(Vec3(x, y, z)));
            }
        }
    }
    return box;
}

// Everything, when no enabled camera draws the layer: a snapshot may use one that is off.
Bounds ViewOfLayer(int layer) {
    std::optional<Bounds> all;
    for (const auto& [camera, box] : gState.views) {
        if (!camera->DrawsLayer(layer)) continue;
        if (!all) all = box;
        all->Include(box.min);
        all->Include(box.max);
    }
    return all.value_or(Bounds{Vec3(-kFarAway), Vec3(kFarAway)});
}

const FrameTask kUpdateWidgets(FrameStage::Geometry, &WidgetUpdater::Update);
const DrawSource kPanels(&WidgetUpdater::Submit);

}  // namespace

WidgetUpdater::Counts& WidgetUpdater::Totals() { return gState.totals; }

void WidgetUpdater::Add(Panel& panel) {
    gState.panels.push_back(&panel);
    PanelOrderChanged();
}

// Erasing keeps the order of the others, so `sorted` can stay as it is.
void WidgetUpdater::Remove(Panel& panel) { std::erase(gState.panels, &panel); }

void WidgetUpdater::PanelOrderChanged() { gState.sorted = false; }

void WidgetUpdater::Enqueue(Widget& widget) { gState.queue.emplace_back(widget); }

void WidgetUpdater::RefreshText() {
    for (const Panel* panel : gState.panels) {
        for (Widget* widget : panel->mWidgets) {
            if (widget->IsText()) widget->MarkAsChanged();
        }
    }
}

void WidgetUpdater::Update() {
    // A nested call, made by code that runs during an update, returns at once and leaves the lists
    // to the outer one.
    if (std::exchange(gState.updating, true)) return;
    const ScopeExit done([] { gState.updating = false; });

    UpdateViews();
    CheckTextures();
    UpdateQueued();
    // Each time MakeRoom answers true, the text in all panels is marked and updated again before
    // the next attempt; the first false ends the loop.
    for (int attempt = 0; GlyphAtlas::MakeRoom(attempt); ++attempt) {
        RefreshText();
        UpdateQueued();
    }
    Batch();
}

void WidgetUpdater::UpdateViews() {
    gState.views.clear();
    for (const Camera* camera : Camera::All()) gState.views.push_back({camera, ViewOf(*camera)});
    for (Panel* panel : gState.panels) panel->SetView(panel->ClipView(ViewOfLayer(panel->GetGameObject().Layer())));
}

// By index, because fetching a texture may load it, and that runs other people's code.
void WidgetUpdater::CheckTextures() {
    for (size_t p = 0; p < gState.panels.size(); ++p) {
        const Panel& panel = *gState.panels[p];
        for (size_t i = 0; i < panel.mDrawCalls.size(); ++i) RunGuarded([&] { panel.mDrawCalls[i]->CheckTexture(); });
    }
}

void WidgetUpdater::UpdateQueued() {
    for (int round = 0; round < kMaxRounds && !gState.queue.empty(); ++round) {
        gState.round.assign(gState.queue.begin(), gState.queue.end());
        // Emptied before the round runs, so that whatever a fill enqueues lands in the next round.
        // A widget that marks itself in each fill is updated four times in one call and then stays
        // queued.
        gState.queue.clear();
        // Entries whose widget has gone by its turn are counted too.
        gState.totals.updates += std::ssize(gState.round);
        for (const Ref<Widget>& widget : gState.round) {
            if (widget) RunGuarded([&] { widget->UpdateGeometry(); });
        }
    }
}

void WidgetUpdater::Batch() {
    if (!std::exchange(gState.sorted, true)) {
        std::ranges::sort(gState.panels, [](const Panel* a, const Panel* b) { return a->IsBelow(*b); });
    }
    int nextQueue = kWidgetQueue;
    for (Panel* panel : gState.panels) {
        if (panel->mNeedsRebatch) panel->Rebatch();
        // A panel with a render queue of its own does not move the running number. If the first
        // panel has two calls and the second is set to 4000 with three, the second takes 4000 to
        // 4002 and a third panel goes on at kWidgetQueue + 2.
        int queue = panel->mRenderQueue.value_or(nextQueue);
        for (DrawCall* call : panel->mDrawCalls) call->mRenderQueue = queue++;
        if (!panel->mRenderQueue) nextQueue = queue;
    }
}

void WidgetUpdater::Submit(DrawList& list) {
    // By index, so that no iterator is held if submitting a panel changes the list.
    for (size_t i = 0; i < gState.panels.size(); ++i) gState.panels[i]->Submit(list);
}

}  // namespace veldrane
