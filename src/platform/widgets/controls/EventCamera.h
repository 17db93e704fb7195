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
        // The object's, kept for when it has gone.
        std::string tag;
        Vec2 position{0};
        double time = 0;
        // How far from it, in screen pixels, a second press still finishes a double click once the object has gone.
        float slack = 0;
    };

    // What a press belongs to: what was under it as it came down, or, for the second press of a double click, the
    // object that the first one clicked, which may have gone since (as a dialog goes that its own button closes).
    struct Press {
        Ref<GameObject> object;
        // It landed on an object, which may have gone since.
        bool isOnObject = false;
        std::string tag;
        // The frame in which it was made, which is the one before it was routed when it waited for its finger's
        // release; and the frame in which it was routed.
        int64_t madeFrame = -1;
        int64_t routedFrame = -1;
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

    // The last press of any pointer.
    static const Press& LastPress();

    // What a touch there would land on. Clipped and fully transparent things are passed over.
    static Hit HitTest(const Vec2& screenPosition);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

}  // namespace veldrane
