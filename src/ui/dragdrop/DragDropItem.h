// Makes an object with a collider draggable. A drag lifts it to the DragDropRoot; a release reports what it was dropped
// on and sends it back to its station, the parent and place that it was lifted from.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/controls/UiEventHandler.h"
#include "ui/DragPlane.h"

namespace veldrane {

class HitBox;

class DragDropItem final : public Behaviour, public UiEventHandler {
public:
    using VoidDelegate = std::function<void(GameObject& item)>;
    using ObjectDelegate = std::function<void(GameObject& item, GameObject& surface)>;

    static void Describe(Type<DragDropItem>& type);

    // Those that are being dragged now.
    static inline std::vector<Ref<DragDropItem>> draggedItems;

    // The object's item, which is added when it is missing.
    static DragDropItem& GetScript(GameObject& object) { return object.GetOrAddComponent<DragDropItem>(); }

    // Whether its collider is enabled, which it is not during a drag.
    bool interactable() const;
    void SetInteractable(bool interactable);
    // Whether it is under the root.
    bool Staying() const;

    // Moves the station, not the item. With `constraint` the station is kept inside its parent's clipping panel, and
    // does not change when there is none. Nothing before the first drag.
    void SnapToStation(const Vec3& worldPos, bool constraint);
    // Back to the station now. An item without one stays where it is.
    void RecycleStation();
    // Ends a drag as a release onto that object, or over nothing.
    void StopDragging(GameObject* go);
    // Empties the two callbacks, which lets go of the script functions that they hold.
    void ClearScriptFunc();

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vec2 delta) override;
    void OnDragEnd() override;
    void OnApplicationFocus(bool focused) override;
    void OnDisable() override;
    void OnDestroy() override { ClearScriptFunc(); }

    // Measures a drag from where it starts, not from the press.
    bool smoothDragStart = true;
    // A release leaves it under the root, where it was dropped.
    bool StayWhenRelease = false;
    // A release over nothing makes that place the station.
    bool StayDragFree = false;

    VoidDelegate onDragDropStart;
    // Only for a release over an object. It runs before the item settles, so it can still decide where.
    ObjectDelegate onDragDropRelease;

private:
    static constexpr int kNoTouch = -100;

    HitBox* FindCollider() const;
    void StartDragging();
    void OnDragDropStart();
    void OnDragDropRelease(GameObject* surface);
    void ReturnToStation();

    bool mPressed = false;
    bool mIsDragging = false;
    int mDragID = kNoTouch;
    Vec2 mDragStartOffset{0};
    DragPlane mDragPlane;

    Ref<Transform> mParent;
    Vec3 mBasedStation{0};
};

}  // namespace veldrane
