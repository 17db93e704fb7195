// Turns touches, the mouse and keys into events (UiEventHandler) for the colliders that the camera of its object sees.
// The topmost wins: by panel depth, then by widget depth. It runs before every other frame callback.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Camera;
class HitBox;

// Whether lifting the finger clicks: never, always over the object that it pressed, or there only if it has not
// travelled far.
enum class ClickRule { None, Always, ByDistance };
enum class ControlScheme { Mouse, Touch, Controller };

// A finger or a mouse button. Positions are screen pixels from the bottom left.
struct UiTouch {
    static constexpr int kLeftButton = -1;
    static constexpr int kRightButton = -2;
    static constexpr int kMiddleButton = -3;

    // A finger's number, or one of the above.
    int id = kLeftButton;
    Vec2 position{0};
    Vec2 lastPosition{0};
    Vec2 delta{0};
    // Since the press.
    Vec2 totalDelta{0};
    Ref<GameObject> pressed;
    // What it is over now.
    Ref<GameObject> current;
    ClickRule clickRule = ClickRule::Always;
    bool dragging = false;
};

// A component that names the box its object is touched through. While that is a 3D box, the object's 2D box is
// passed over, so that switching off the named box is enough to take the object out of reach.
class TouchBoxChooser {
public:
    virtual const HitBox* TouchBox() const = 0;

protected:
    ~TouchBoxChooser() = default;
};

class EventCamera final : public Behaviour {
public:
    struct Hit {
        Ref<GameObject> object;
        Ref<Camera> camera;
        Vec3 point{0};
    };

    // Two clicks on one object at most this far apart make a double click.
    static constexpr double kDoubleClickSeconds = 0.35;

    // A press and release on an object, where and when the release was.
    struct Click {
        Ref<GameObject> object;
        Vec2 position{0};
        double time = 0;
        // How far from it, in screen pixels, a second press still makes a double click.
        float slack = 0;
        int64_t frame = -1;
    };

    static void Describe(Type<EventCamera>& type);

    // The camera of its object, or null.
    Camera* GetCamera() const;
    // The enabled one whose camera draws that layer, or null.
    static EventCamera* ForLayer(int layer);

    // The touch whose event is being sent; null at any other time. A handler may change its click rule.
    static UiTouch* CurrentTouch();
    // The camera through which the current touch pressed, or else the one of the last hit.
    static Camera* CurrentCamera();
    // In world space.
    static Vec3 LastHitPoint();
    // Where the ray of the current camera through a screen position meets a plane; none when it misses.
    static std::optional<Vec3> PointOnPlane(const Vec2& screenPosition, const Vec3& planePoint, const Vec3& normal);

    // What the current touch is over; between events, what the last one was over.
    static GameObject* HoveredObject();
    // Whether the mouse rests on it.
    static bool IsHighlighted(const GameObject& object);
    static ControlScheme Scheme();

    // What was pressed last, while it is active; null after a press on nothing.
    static GameObject* SelectedObject();
    static void Select(GameObject* object);

    // The click that a press there, now, would make a double click of: the last one, when it was soon before and
    // close by. Null otherwise. Its object may have gone since, as a dialog goes that its own button closes.
    static const Click* FirstClickBefore(const Vec2& screenPosition);
    // The last click when a press of this frame was made before it: together with its release, or while it waited
    // for its own finger's release to be taken. Such a press was made on the screen as it stood before the click, and
    // may have landed on a dialog that the click has closed since. Null otherwise.
    static const Click* ClickAfterPressOfThisFrame();

    // What a touch there would land on. Clipped and fully transparent things are passed over.
    static Hit HitTest(const Vec2& screenPosition);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

}  // namespace veldrane
