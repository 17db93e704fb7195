/*
 * Turns a list of children into cell positions, then shifts the block so that its pivot lands on
 * the grid's origin. A delayed request only enables the component; the next update lays out and
 * disables it again. The child list is built afresh for each query, so an index holds only until a
 * child is added, shown, hidden or reordered.
 */
#include "ui/scroll/K7UIGrid.h"

#include "ui/scroll/SpringScroll.h"

namespace veldrane {
namespace {

const RegisteredType<K7UIGrid> kK7UIGridType;

// Rounds to the nearest multiple of the cell: with cells of 200, a place of 230 becomes 200 and
// 310 becomes 400. The test keeps a zero cell from being a divisor.
float Snapped(float place, float cell) {
    return cell > 0 ? static_cast<float>(RoundToInt(place / cell)) * cell : place;
}

}  // namespace

void Describe(EnumType<K7UIGrid::Arrangement>& type) {
    using enum K7UIGrid::Arrangement;
    type.Value("Horizontal", Horizontal).Value("Vertical", Vertical).Value("CellSnap", CellSnap);
}

void K7UIGrid::Describe(Type<K7UIGrid>& type) {
    type.Base<Behaviour>()
        .Field("arrangement", &K7UIGrid::arrangement)
        .Field("pivot", &K7UIGrid::pivot)
        .Field("maxPerLine", &K7UIGrid::maxPerLine)
        .Field("cellWidth", &K7UIGrid::cellWidth)
        .Field("cellHeight", &K7UIGrid::cellHeight)
        .Method("Reposition", &K7UIGrid::Reposition);
}

std::vector<Ref<Transform>> K7UIGrid::GetChildList() const {
    std::vector<Ref<Transform>> list;
    for (Transform* child : GetTransform().Children()) {
        if (child->GetGameObject().ActiveInHierarchy()) list.emplace_back(child);
    }
    return list;
}

Transform* K7UIGrid::GetChild(int index) const {
    const auto list = GetChildList();
    return index < std::ssize(list) ? At(list, index).Get() : nullptr;
}

int K7UIGrid::GetIndex(const Transform* child) const {
    const auto list = GetChildList();
    const auto found = std::find(list.begin(), list.end(), child);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void K7UIGrid::AddChild(Transform* child) {
    if (!child) return;
    child->SetParent(&GetTransform());
    Reposition();
}

bool K7UIGrid::RemoveChild(const Transform* child) {
    auto list = GetChildList();
    if (std::erase(list, child) == 0) return false;
    // Lays out the shortened list, because the child is still parented here and Reposition would
    // count it again.
    ResetPosition(list);
    return true;
}

void K7UIGrid::OnUpdate() {
    Reposition();
    // Ends the request; left enabled, the component would lay out on every update.
    SetEnabled(false);
}

Vec2 K7UIGrid::CellPosition(int inLine, int line) const {
    const Vec2 cell = arrangement == Arrangement::Horizontal ? Vec2(inLine, line) : Vec2(line, inLine);
    return cell * Vec2(cellWidth, -cellHeight);
}

void K7UIGrid::ResetPosition(std::span<const Ref<Transform>> list) {
    const int count = static_cast<int>(list.size());
    const int perLine = std::max(maxPerLine > 0 ? std::min(maxPerLine, count) : count, 1);
    for (int i = 0; i < count; ++i) {
        Transform& child = *At(list, i);
        const Vec3 old = child.LocalPosition();
        const Vec2 place = arrangement == Arrangement::CellSnap
                               ? Vec2(Snapped(old.x, cellWidth), Snapped(old.y, cellHeight))
                               : CellPosition(i % perLine, i / perLine);
        child.SetLocalPosition({place, old.z});
    }
    if (pivot == Pivot::TopLeft) return;

    // The far corner of the block. Five children in rows of 3, with cells of 200, give (400,
    // -200); an anchor of (0.5, 0.5) then shifts the children by (-200, 100).
    const Vec2 lastCell = CellPosition(perLine - 1, std::max(count - 1, 0) / perLine);
    const Vec2 anchor = OffsetOf(pivot);
    ShiftChildren(-lastCell * Vec2(anchor.x, 1 - anchor.y));
}

// Hidden children too.
void K7UIGrid::ShiftChildren(const Vec2& shift) {
    for (Transform* child : GetTransform().Children()) {
        if (auto* spring = child->GetComponent<SpringScroll>()) {
            spring->target += Vec3(shift, 0);
        } else {
            child->SetLocalPosition(child->LocalPosition() + Vec3(shift, 0));
        }
    }
}

}  // namespace veldrane
