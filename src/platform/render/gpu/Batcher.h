// Gathers what the draw sources submit, sorts it, and turns it into a Frame. It needs no device, and allocates nothing
// once its lists have grown.
#pragma once

#include "platform/render/gpu/Frame.h"

namespace veldrane {

class Camera;

class Batcher {
public:
    // Starts an empty frame with what the sources submit now, for the cameras that will draw it.
    void Begin(const Color& background, std::span<const Camera* const> cameras);
    void AddView(const Camera& camera);
    void AddOverlays();

    std::span<const DrawItem> Items() const { return mList.Items(); }
    const Frame& Result() const { return mFrame; }

private:
    // Sorting layer, render queue, sorting order, nearness, texture and tie break, in that order, two to a word, so
    // that comparing two keys takes a few comparisons of words.
    struct SortKey {
        uint64_t layerAndQueue;
        uint64_t orderAndNearness;
        uint64_t textureAndTieBreak;
        size_t index;

        auto operator<=>(const SortKey&) const = default;
    };

    void Sort();
    void AddItem(const DrawItem& item, const Mat4& worldToView);

    DrawList mList;
    std::vector<SortKey> mOrder;
    Frame mFrame;
};

}  // namespace veldrane
