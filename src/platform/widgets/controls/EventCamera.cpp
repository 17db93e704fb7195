/*
 * Finds what lies under a point of the screen, and fronts the one EventRouter that all event
 * cameras share. HitTest casts a ray through each enabled camera and keeps the hit with the
 * greatest Rank, while the questions about touch, hover, press and selection read the router's
 * state. Enabling and disabling keep gCameras up to date, and the first camera to update in a
 * frame routes the input for all of them.
 */
#include "platform/widgets/controls/EventCamera.h"

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/controls/EventRouter.h"

namespace veldrane {
namespace {

// The game's own touch handling asks what this frame's press has selected.
constexpr int kBeforeEverything = -30000;
constexpr int kLowest = std::numeric_limits<int>::min();

const RegisteredType<EventCamera> kEventCameraType;

// The enabled ones.
std::vector<EventCamera*> gCameras;
EventRouter gRouter;
int64_t gRoutedFrame = -1;

// Greater is on top.
struct Rank {
    // Compared in the order of declaration, so a member counts only where all those before it are
    // equal. Reordering them changes what is on top: now a camera of depth 1 beats one of depth 0
    // whatever their panels and widgets.
    float cameraDepth = 0;
    // An object without a panel keeps the lowest depth, and so ranks below the panels' objects
    // under a camera of equal depth.
    int panelDepth = kLowest, panelId = 0;
    int widgetDepth = 0;
    float nearness = 0;
    int objectId = 0;
    auto operator<=>(const Rank&) const = default;
};

std::optional<int> LowestDepthUnder(const Transform& top) {
    const Widget* widget = top.GetComponent<Widget>();
    // An active widget answers for its whole branch, and nothing below it is looked at. Without
    // one the least of the children counts: branches that answer 7 and 3 give 3.
    if (widget && widget->IsActiveAndEnabled()) return widget->Depth();
    std::optional<int> lowest;
    for (const Transform* child : top.Children()) {
        const auto depth = LowestDepthUnder(*child);
        if (depth && (!lowest || *depth < *lowest)) lowest = depth;
    }
    return lowest;
}

// None where the object is clipped away or transparent. Without a widget it ranks as the lowest one below it.
std::optional<Rank> RankOf(const GameObject& object, const Vec3& point) {
    Rank rank{.widgetDepth = LowestDepthUnder(object.GetTransform()).value_or(0), .objectId = object.InstanceId()};
    const UiNode* node = object.GetComponent<Widget>();
    if (!node) node = object.GetComponentInParent<UiNode>();
    // The object's own widget decides, or else the nearest node above it, so a faded panel also
    // takes its plain colliders out of reach.
    if (node && node->FinalAlpha() < UiNode::kMinVisibleAlpha) return std::nullopt;

    const Panel* panel = object.GetComponentInParent<Panel>();
    if (panel && !panel->IsEnabled()) panel = panel->ParentPanel();
    // With no panel there is nothing to clip the point, and the rank keeps its defaults.
    if (!panel) return rank;
    if (!panel->Shows(point)) return std::nullopt;
    rank.panelDepth = panel->Depth();
    rank.panelId = panel->InstanceId();
    return rank;
}

// A 2D box is passed over where a component of its object names the object's 3D box as the one it is touched through.
bool IsStandIn(const HitBox& box) {
    const GameObject& object = box.GetGameObject();
    // Only a 2D box with a 3D one beside it can be passed over, so an object never loses its sole
    // box here.
    if (!box.IsA(TypeOf<Collider2D>()) || !object.GetComponent<Collider>()) return false;
    return std::ranges::any_of(object.Components(), [](const Component* component) {
        const auto* chooser = dynamic_cast<const TouchBoxChooser*>(component);
        const HitBox* chosen = chooser ? chooser->TouchBox() : nullptr;
        // A chooser that names no box, or a 2D one, leaves the 2D box in use.
        return chosen && chosen->IsA(TypeOf<Collider>());
    });
}

}  // namespace

void EventCamera::Describe(Type<EventCamera>& type) { type.Base<Behaviour>().Order(kBeforeEverything); }

Camera* EventCamera::GetCamera() const { return GetComponent<Camera>(); }

EventCamera* EventCamera::ForLayer(int layer) {
    // Cameras are listed in the order in which they were enabled, so the earliest wins where
    // several draw the layer.
    for (EventCamera* events : gCameras) {
        const Camera* camera = events->GetCamera();
        if (camera && camera->DrawsLayer(layer)) return events;
    }
    return nullptr;
}

UiTouch* EventCamera::CurrentTouch() { return gRouter.mCurrent; }

Camera* EventCamera::CurrentCamera() {
    // The pressing camera comes first, so that a drag stays in one camera's space even when it
    // moves over things that another one draws.
    if (gRouter.mCurrent && gRouter.mCurrent->pressCamera) return gRouter.mCurrent->pressCamera.Get();
    if (gRouter.mLastHit.camera) return gRouter.mLastHit.camera.Get();
    // Before any hit, the camera enabled first stands in.
    return gCameras.empty() ? nullptr : gCameras.front()->GetCamera();
}

Vec3 EventCamera::LastHitPoint() { return gRouter.mLastHit.point; }

std::optional<Vec3> EventCamera::PointOnPlane(const Vec2& screenPosition, const Vec3& planePoint, const Vec3& normal) {
    const Camera* camera = CurrentCamera();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    const auto distance = Plane{normal, planePoint}.Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

GameObject* EventCamera::HoveredObject() {
    return (gRouter.mCurrent ? gRouter.mCurrent->current : gRouter.mLastHit.object).Get();
}

bool EventCamera::IsHighlighted(const GameObject& object) {
    return gRouter.mScheme == ControlScheme::Mouse && gRouter.mUnderMouse == &object;
}

ControlScheme EventCamera::Scheme() { return gRouter.mScheme; }

GameObject* EventCamera::SelectedObject() {
    GameObject* selected = gRouter.mSelected.Get();
    // An inactive object is only hidden from the caller. The selection itself is not cleared here.
    return selected && selected->ActiveInHierarchy() ? selected : nullptr;
}

void EventCamera::Select(GameObject* object) { gRouter.Select(object); }

const EventCamera::Press& EventCamera::LastPress() { return gRouter.mLastPress; }

EventCamera::Hit EventCamera::HitTest(const Vec2& screenPosition) {
    Hit hit;
    std::optional<Rank> best;
    for (const EventCamera* events : gCameras) {
        Camera* camera = events->GetCamera();
        // The event camera can be enabled while the camera beside it is off.
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        const Ray ray = camera->ScreenPointToRay(screenPosition);

        for (const HitBox* box : HitBox::All()) {
            GameObject& object = box->GetGameObject();
            if (!camera->DrawsLayer(object.Layer()) || IsStandIn(*box)) continue;
            const auto distance = box->Raycast(ray, camera->RayLength());
            // Clipping and transparency are judged at the point that was hit, so one box can be
            // touchable in one place and not in another.
            auto rank = distance ? RankOf(object, ray.PointAt(*distance)) : std::nullopt;
            if (!rank) continue;
            rank->cameraDepth = camera->depth;
            // Negated, because greater is on top: distances of 2 and 5 become -2 and -5, and the
            // nearer one wins.
            rank->nearness = -*distance;
            // An equal rank does not replace the hit, so the first box found stays when two boxes
            // of one object tie.
            if (best && *rank <= *best) continue;
            best = rank;
            hit = {object, camera, ray.PointAt(*distance)};
        }
    }
    return hit;
}

void EventCamera::OnEnable() { gCameras.push_back(this); }

void EventCamera::OnDisable() { std::erase(gCameras, this); }

void EventCamera::OnUpdate() {
    // The exchange gives back the frame that was routed last. With three cameras in frame 10, the
    // first one gets 9 and routes, and the other two get 10 and do nothing.
    if (std::exchange(gRoutedFrame, Time::FrameCount()) != Time::FrameCount()) gRouter.Route();
}

}  // namespace veldrane
