#include "platform/widgets/UiNode.h"

#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace veldrane {
namespace {

// The visitor must not change the tree.
template <class Visit>
void ForEachLiveNode(const Transform& top, const Visit& visit) {
    if (!top.GetGameObject().ActiveInHierarchy()) return;
    for (Component* component : top.GetGameObject().Components()) {
        UiNode* node = component->As<UiNode>();
        if (node && node->IsActiveAndEnabled()) visit(*node);
    }
    for (const Transform* child : top.Children()) ForEachLiveNode(*child, visit);
}

template <class Node>
Node* EnabledOn(const Transform& transform) {
    Node* node = transform.GetComponent<Node>();
    return node && node->IsEnabled() ? node : nullptr;
}

// The first widget of the object if it is enabled, or else its first panel if that is: EnabledOn<Widget> and then
// EnabledOn<Panel>, in one pass over the components.
UiNode* EnabledWidgetOrPanelOn(const Transform& transform) {
    struct Types {
        const TypeInfo& node;
        const TypeInfo& widget;
        const TypeInfo& panel;
    };
    static const Types types{TypeOf<UiNode>(), TypeOf<Widget>(), TypeOf<Panel>()};
    const auto& [nodeType, widgetType, panelType] = types;
    bool widgetSeen = false;
    Panel* panel = nullptr;
    for (Component* component : transform.GetGameObject().Components()) {
        const TypeInfo& type = component->GetType();
        if (!type.IsA(nodeType)) continue;
        if (!widgetSeen && type.IsA(widgetType)) {
            auto* widget = static_cast<Widget*>(component);
            if (widget->IsEnabled()) return widget;
            widgetSeen = true;
        } else if (!panel && type.IsA(panelType)) {
            panel = static_cast<Panel*>(component);
        }
    }
    return panel && panel->IsEnabled() ? panel : nullptr;
}

// The last searches upwards for a node, each by the objects it passed: from any of them up, it finds the same. Many
// widgets that move under one layer in a frame search from it alike, and a move from one layer to another searches
// from both. Whatever would change the answer is heard by the live nodes below it (a new parent, a node switched on or
// off), so a search holds until the next such change. The objects are kept by their ids: one that ends with no node
// below it ends unheard, and another may take its room.
struct LastSearch {
    static constexpr size_t kLevels = 8;

    uint64_t changes = 0;
    size_t count = 0;
    std::array<int, kLevels> from{};
    Ref<UiNode> found;

    bool Passed(int level) const {
        return std::ranges::find(from.begin(), from.begin() + count, level) != from.begin() + count;
    }
};

uint64_t gNodeChanges = 1;
std::array<LastSearch, 2> gLastSearches;
// The one that a new search takes the place of.
size_t gOldest = 0;

// Whether the last move between two live parents kept the node above, which holds as long as the searches would.
struct LastMove {
    uint64_t changes = 0;
    int from = 0;
    int to = 0;
    bool keeps = false;
} gLastMove;

const LastSearch* SearchThatPassed(int level) {
    for (const LastSearch& search : gLastSearches) {
        if (search.changes == gNodeChanges && search.Passed(level)) return &search;
    }
    return nullptr;
}

// The same search where the changes that would end the last one may go unheard.
UiNode* SearchUnheard(const Transform* level) {
    UiNode* found = nullptr;
    for (; level && !found; level = level->Parent()) found = EnabledWidgetOrPanelOn(*level);
    return found;
}

}  // namespace

void UiNode::Describe(Type<UiNode>& type) { type.Base<Behaviour>().Field("depth", &UiNode::mDepth); }

float UiNode::FinalAlpha() const {
    float alpha = Alpha();
    for (const UiNode* node = NodeAbove(); node; node = node->NodeAbove()) alpha *= node->Alpha();
    return alpha;
}

void UiNode::SetDepth(int depth) {
    if (std::exchange(mDepth, depth) != depth) OnDepthChanged();
}

void UiNode::OnParentChanged(const ParentChange& change) {
    // What the move took away from above the moved object and what it put there: whatever lies between a node below
    // and the moved object went with it. The old parent is live still, since the moved object was.
    const Transform* from = change.from.Get();
    const Transform* to = change.to.Get();
    const auto heard = [](const Transform* level) { return !level || level->GetGameObject().ActiveInHierarchy(); };
    const auto nodeFrom = [&heard](const Transform* level) {
        return heard(level) ? SearchFrom(level) : SearchUnheard(level);
    };
    // Moves from one layer to another come many in a row, and the answer holds as the searches do.
    const bool keepable = heard(from) && heard(to);
    const bool known = keepable && gLastMove.changes == gNodeChanges && gLastMove.from == change.from.InstanceId() &&
                       gLastMove.to == change.to.InstanceId();
    const bool keeps = known ? gLastMove.keeps : nodeFrom(from) == nodeFrom(to);
    if (keepable && !known) {
        gLastMove = {
            .changes = gNodeChanges, .from = change.from.InstanceId(), .to = change.to.InstanceId(), .keeps = keeps};
    }
    if (!keeps) ParentChanged();
}

void UiNode::ParentChanged() {
    ++gNodeChanges;
    mKnowsNodeAbove = false;
    OnAncestorsChanged();
}

void UiNode::OnEnable() {
    ++gNodeChanges;
    NotifyNodesBelow();
}

void UiNode::OnDisable() {
    ++gNodeChanges;
    mKnowsNodeAbove = false;
    NotifyNodesBelow();
}

void UiNode::OnFieldSet() {
    OnDepthChanged();
    NotifyAlphaChanged();
}

Panel* UiNode::PanelAbove() const {
    for (UiNode* node = NodeAbove(); node; node = node->NodeAbove()) {
        if (Panel* panel = node->As<Panel>()) return panel;
    }
    return nullptr;
}

void UiNode::NotifyAlphaChanged() {
    ForEachLiveNode(GetTransform(), [](UiNode& node) { node.OnFinalAlphaChanged(); });
}

// On one object the panel lies above the widget.
UiNode* UiNode::NodeAbove() const {
    if (mKnowsNodeAbove) return mNodeAbove.Get();

    UiNode* found = IsA(TypeOf<Panel>()) ? nullptr : EnabledOn<Panel>(GetTransform());
    if (!found) found = SearchAbove();
    mNodeAbove = found;
    // A node that is off hears of no changes.
    mKnowsNodeAbove = IsActiveAndEnabled();
    return found;
}

// From the parent up. Only a live node uses or leaves the last search, since only live nodes hear of the changes that
// end it.
UiNode* UiNode::SearchAbove() const {
    const Transform* parent = GetTransform().Parent();
    return IsActiveAndEnabled() ? SearchFrom(parent) : SearchUnheard(parent);
}

// Of an object that is live, as is all above it, so that the last searches hold for it. The objects it passes before
// it meets one of theirs lead to what that one found.
UiNode* UiNode::SearchFrom(const Transform* level) {
    std::array<int, LastSearch::kLevels> passed;
    size_t count = 0;
    UiNode* found = nullptr;
    for (; level && !found; level = level->Parent()) {
        const int id = level->InstanceId();
        if (const LastSearch* search = SearchThatPassed(id)) {
            found = search->found.Get();
            break;
        }
        if (count < passed.size()) passed[count++] = id;
        found = EnabledWidgetOrPanelOn(*level);
    }
    if (count == 0) return found;
    LastSearch& made = gLastSearches[gOldest];
    gOldest = (gOldest + 1) % gLastSearches.size();
    made.changes = gNodeChanges;
    made.count = count;
    std::copy_n(passed.begin(), count, made.from.begin());
    made.found = found;
    return found;
}

void UiNode::NotifyNodesBelow() {
    ForEachLiveNode(GetTransform(), [](UiNode& node) { node.ParentChanged(); });
}

}  // namespace veldrane
