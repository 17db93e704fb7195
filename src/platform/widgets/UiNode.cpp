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

void UiNode::ParentChanged() {
    mKnowsNodeAbove = false;
    OnAncestorsChanged();
}

void UiNode::OnEnable() { NotifyNodesBelow(); }

void UiNode::OnDisable() {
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
    for (const Transform* parent = GetTransform().Parent(); parent && !found; parent = parent->Parent()) {
        found = EnabledOn<Widget>(*parent);
        if (!found) found = EnabledOn<Panel>(*parent);
    }
    mNodeAbove = found;
    // A node that is off hears of no changes.
    mKnowsNodeAbove = IsActiveAndEnabled();
    return found;
}

void UiNode::NotifyNodesBelow() {
    ForEachLiveNode(GetTransform(), [](UiNode& node) { node.ParentChanged(); });
}

}  // namespace veldrane
