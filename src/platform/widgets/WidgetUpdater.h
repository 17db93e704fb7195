// The toolkit's share of a frame: it updates the widgets that have changed, batches them, and hands the batches to the
// renderer. Its work follows the number of panels, draw calls and changes, and not the number of widgets.
#pragma once

#include "platform/widgets/WidgetGeometry.h"

#include <cstdint>

namespace veldrane {

class DrawList;
class Panel;
class Widget;

class WidgetUpdater {
public:
    // Running totals, for tests and benchmarks.
    struct Counts {
        int64_t updates = 0;
        int64_t fills = 0;
        int64_t rebatches = 0;
        bool operator==(const Counts&) const = default;
    };
    static Counts& Totals();

    static void Add(Panel& panel);
    static void Remove(Panel& panel);
    static void PanelOrderChanged();
    static void Enqueue(Widget& widget);
    // Has all text filled anew.
    static void RefreshText();

    static void Update();
    static void Submit(DrawList& list);

private:
    static void UpdateViews();
    static void CheckTextures();
    static void UpdateQueued();
    static void Batch();
};

}  // namespace veldrane
