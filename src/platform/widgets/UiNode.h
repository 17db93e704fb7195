// What panels and widgets share: an alpha that multiplies everything below it, and a place in the tree of both.
#pragma once

#include "platform/render/AlphaTarget.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class Panel;

class UiNode : public Behaviour, public AlphaTarget {
public:
    // Whatever is fainter is neither drawn nor touched.
    static constexpr float kMinVisibleAlpha = 0.001f;

    static void Describe(Type<UiNode>& type);

    // Its own alpha, which SetAlpha clamps to 0..1, times that of every enabled panel and widget above it.
    float FinalAlpha() const;

    // Higher is drawn later: panels among panels, widgets within their panel.
    int Depth() const { return mDepth; }
    void SetDepth(int depth);

    // Makes it find its panel again. Re-parenting does this by itself.
    void ParentChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnFieldSet() override;
    // A move between two parents with the same node above them changes what no node below it finds above.
    void OnParentChanged(const ParentChange& change) override;

protected:
    // The nearest enabled panel above; for a widget, one on its own object counts.
    Panel* PanelAbove() const;
    void NotifyAlphaChanged();

    virtual void OnAncestorsChanged() = 0;
    virtual void OnFinalAlphaChanged() {}
    virtual void OnDepthChanged() = 0;

private:
    UiNode* NodeAbove() const;
    UiNode* SearchAbove() const;
    // The nearest enabled widget, or else panel, on one object from `level` up.
    static UiNode* SearchFrom(const Transform* level);
    void NotifyNodesBelow();

    int mDepth = 0;
    mutable Ref<UiNode> mNodeAbove;
    mutable bool mKnowsNodeAbove = false;
};

}  // namespace veldrane
