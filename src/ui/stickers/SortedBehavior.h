// Keeps particles and other renderers just behind or in front of a widget, by giving their materials a render queue
// next to that of the widget's draw call. It collects its renderers once, at its first frame.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Material;
class Renderer;
class Widget;

class SortedBehavior final : public Behaviour {
public:
    // The values of particleLayer.
    static constexpr int kLeaves = -1;
    static constexpr int kAllBelow = 1;
    static constexpr int kBelowFirstChild = 2;

    static void Describe(Type<SortedBehavior>& type);

    // For every SortedBehavior on and below the object.
    static void SetWidget(GameObject& object, Widget* widget);

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // The nearest picture above unless it is set.
    Ref<Widget> widgetInFrontOrder;
    // -1 draws just before the widget.
    int adjust = -1;
    bool adjustWhenLateUpdate = false;
    // A queue of its own; 0 follows the widget.
    int fixedRQ = 0;
    int particleLayer = kAllBelow;
    bool includedChildren = false;
    bool includeInactive = true;

private:
    std::vector<Ref<Renderer>> CollectChildRenders() const;
    Widget* FindWidgetAbove() const;
    void Collect(Renderer& renderer, Material* material);
    void Adjust();

    int m_rq = -1;
    std::vector<Ref<Material>> mRenderMaterials;
    // Those that have no material to carry the queue.
    std::vector<Ref<Renderer>> mBareRenders;
};

}  // namespace veldrane
