// The content of a scroll view as a plain vertical list: all its items are its children, and may differ in height.
#pragma once

#include "foundation/SharedList.h"
#include "ui/scroll/ScrollContent.h"

namespace veldrane {

class K7UIScrollObjects final : public ScrollContent {
public:
    enum class Direction { Down, Up };

    static void Describe(Type<K7UIScrollObjects>& type);

    // Hooks it up to the view above it. Its present place is its base position.
    void Init();

    // The items as they were when last collected, which happens whenever there are none.
    std::span<const Ref<Transform>> children();
    // Collects the items again and stacks them.
    void RepositionNow();
    // The first stays where it is. The gap after it is 3 spacings downwards and 1 upwards; every later gap is 2.
    static void RepositionVariableSize(std::span<const Ref<Transform>> items, int spacing, Direction direction);
    // Alphabetical, so "a10" comes before "a9".
    static int SortByName(const Transform& a, const Transform& b);

    // Back to the base position, and with `inst` from there into the panel.
    void ResetPosition(bool inst);
    // Jumps so that the item sits at the base position, as far as the panel allows. Throws for an index with no item.
    void RestrainScroll(int index);
    // The view's momentum amount. Throws without a view.
    void SetDragSvGap(float value);

    // Empties the four callbacks, which lets go of the script functions that they hold.
    void ClearScriptFunc();
    void OnDestroy() override { ClearScriptFunc(); }

    bool sorted = false;
    bool hideInactive = true;
    Direction direction = Direction::Down;
    int padding = 0;

    std::function<void()> onDragWhenStarted;
    // After every move.
    std::function<void()> onDragWithinBounds;
    std::function<void()> onDragWhenFinished;
    // Scripts may set it, but a list recycles nothing, so it never runs.
    std::function<void()> onDragAfterRecycle;

private:
    void OnDragStarted();
    void OnDragScroll(const Vec3& delta) override;
    void OnDragFinished();
    void ClampNow();

    SharedList<Ref<Transform>> mChildren;
};

void Describe(EnumType<K7UIScrollObjects::Direction>& type);

}  // namespace veldrane
