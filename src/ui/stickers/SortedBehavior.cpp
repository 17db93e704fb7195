/*
 * Copies a render queue, derived from a widget's draw call or fixed, onto a set of materials and
 * bare renderers. OnStart picks the widget and fills both lists, and from then on Adjust runs once
 * a frame, in the update or the late update. The last queue is kept in m_rq, so the lists are
 * walked only when the number changes.
 */
#include "ui/stickers/SortedBehavior.h"

#include "platform/render/Material.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/widgets/DrawCall.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextureWidget.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<SortedBehavior> kSortedBehaviorType;

// An object that has children is passed over even if it draws, and one without children is its own
// leaf. includeInactive has no say here.
void CollectLeaves(const Transform& transform, std::vector<Ref<Renderer>>& found) {
    for (const Transform* child : transform.Children()) CollectLeaves(*child, found);
    if (transform.ChildCount() > 0) return;
    if (auto* renderer = transform.GetComponent<Renderer>()) found.emplace_back(renderer);
}

}  // namespace

void SortedBehavior::Describe(Type<SortedBehavior>& type) {
    type.Base<Behaviour>()
        .Field("widgetInFrontOrder", &SortedBehavior::widgetInFrontOrder)
        .Field("adjust", &SortedBehavior::adjust)
        .Field("adjustWhenLateUpdate", &SortedBehavior::adjustWhenLateUpdate)
        .Field("fixedRQ", &SortedBehavior::fixedRQ)
        .Field("particleLayer", &SortedBehavior::particleLayer)
        .Field("includedChildren", &SortedBehavior::includedChildren)
        .Field("includeInactive", &SortedBehavior::includeInactive);
}

void SortedBehavior::SetWidget(GameObject& object, Widget* widget) {
    if (auto* sorted = object.GetComponent<SortedBehavior>()) sorted->widgetInFrontOrder = widget;
    for (const Transform* child : object.GetTransform().Children()) SetWidget(child->GetGameObject(), widget);
}

void SortedBehavior::OnStart() {
    if (!widgetInFrontOrder) widgetInFrontOrder = FindWidgetAbove();
    // Its own renderer's material is shared, so the queue holds for everything that draws with it.
    if (auto* own = GetComponent<Renderer>()) Collect(*own, own->SharedMaterial());
    // Children get their own material, so that their queue does not reach other objects drawn with
    // the shared one.
    for (const Ref<Renderer>& child : CollectChildRenders()) Collect(*child, child->OwnMaterial());
}

std::vector<Ref<Renderer>> SortedBehavior::CollectChildRenders() const {
    std::vector<Ref<Renderer>> found;
    if (!includedChildren) return found;

    const Transform& transform = GetTransform();
    if (particleLayer == kLeaves) {
        CollectLeaves(transform, found);
    } else if (particleLayer == kAllBelow) {
        GetGameObject().GetComponentsInChildren(found, includeInactive);
    } else if (particleLayer == kBelowFirstChild && transform.ChildCount() > 0) {
        // Only the first child's subtree counts. Without a child, or with a particleLayer that has
        // no meaning here, the list stays empty.
        transform.Child(0).GetGameObject().GetComponentsInChildren(found, includeInactive);
    }
    return found;
}

// Kind goes before distance: a SpriteWidget further up is chosen over a TextureWidget that is
// closer.
Widget* SortedBehavior::FindWidgetAbove() const {
    const GameObject& object = GetGameObject();
    if (auto* sprite = object.GetComponentInParent<SpriteWidget>()) return sprite;
    if (auto* texture = object.GetComponentInParent<TextureWidget>()) return texture;
    return object.GetComponentInParent<WdgtLazyTexture>();
}

void SortedBehavior::Collect(Renderer& renderer, Material* material) {
    if (material) {
        mRenderMaterials.emplace_back(material);
    } else {
        mBareRenders.emplace_back(renderer);
    }
}

void SortedBehavior::OnUpdate() {
    if (!adjustWhenLateUpdate) Adjust();
}

void SortedBehavior::OnLateUpdate() {
    if (adjustWhenLateUpdate) Adjust();
}

void SortedBehavior::Adjust() {
    int queue = fixedRQ;
    if (queue == 0) {
        const DrawCall* drawCall = widgetInFrontOrder ? widgetInFrontOrder->GetDrawCall() : nullptr;
        // Leaves m_rq as it was, so a widget that has no draw call yet is tried again at the next
        // frame.
        if (!drawCall) return;
        // With a draw call at queue 3005 and adjust at -1 the result is 3004.
        queue = TruncateTo(static_cast<double>(drawCall->RenderQueue()) + adjust);
    }
    // A queue that something else writes to a material meanwhile stays until the computed number
    // changes.
    if (std::exchange(m_rq, queue) == queue) return;

    for (const Ref<Material>& material : mRenderMaterials) {
        if (material) material->renderQueue = queue;
    }
    for (const Ref<Renderer>& renderer : mBareRenders) {
        // Either list may hold objects destroyed since the start, hence the test before each
        // write.
        if (renderer) renderer->renderQueue = queue;
    }
}

}  // namespace veldrane
