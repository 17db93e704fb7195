// Lays the active children of its object out in cells of one size: once when it starts, and again when asked.
#pragma once

#include "platform/widgets/Widget.h"

namespace veldrane {

class K7UIGrid final : public Behaviour {
public:
    // Horizontal fills rows and Vertical columns. CellSnap moves each child to the cell that is nearest to it.
    enum class Arrangement { Horizontal, Vertical, CellSnap };

    static void Describe(Type<K7UIGrid>& type);

    // The active children, in their order.
    std::vector<Ref<Transform>> GetChildList() const;
    // Null beyond the last one. Throws for a negative index.
    Transform* GetChild(int index) const;
    // -1 when it is not among them.
    int GetIndex(const Transform* child) const;

    // These two lay out at once. The child that is removed keeps its parent: the others only close its gap.
    void AddChild(Transform* child);
    bool RemoveChild(const Transform* child);

    void Reposition() { ResetPosition(GetChildList()); }
    // With the next frame.
    void repositionNow() { SetEnabled(true); }
    void ResetPosition(std::span<const Ref<Transform>> list);

    void OnStart() override { OnUpdate(); }
    void OnUpdate() override;

    Arrangement arrangement = Arrangement::Horizontal;
    // The point of the block of cell centres that lies at the grid's origin.
    Pivot pivot = Pivot::TopLeft;
    // 0 or less is one unbroken line.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;

private:
    Vec2 CellPosition(int inLine, int line) const;
    void ShiftChildren(const Vec2& shift);
};

void Describe(EnumType<K7UIGrid::Arrangement>& type);

}  // namespace veldrane
