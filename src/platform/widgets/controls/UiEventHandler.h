// A second base for a component that wants the event camera's events. They go to every such component of the object
// whose collider was hit, enabled or not, for as long as the object is active. An exception is logged.
//
// A tap is select, press, release, click. A drag is select, press, drag start, drags, drag end, release, drop.
#pragma once

#include "platform/core/Maths.h"

namespace veldrane {

class GameObject;
enum class Key;

class UiEventHandler {
public:
    virtual ~UiEventHandler() = default;

    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    // After the second click's OnClick.
    virtual void OnDoubleClick() {}
    virtual void OnHover(bool /*over*/) {}
    virtual void OnSelect(bool /*selected*/) {}
    virtual void OnScroll(float /*delta*/) {}
    virtual void OnTooltip(bool /*show*/) {}

    // These three go to the object that was pressed, even when its collider has since been disabled.
    virtual void OnDragStart() {}
    // In screen pixels.
    virtual void OnDrag(Vec2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // These three go to the object under the finger; `dragged` is null when the drag began on nothing.
    virtual void OnDragOver(GameObject* /*dragged*/) {}
    virtual void OnDragOut(GameObject* /*dragged*/) {}
    virtual void OnDrop(GameObject* /*dragged*/) {}

    // To the selected object: any key that went down, and the return key.
    virtual void OnKey(Key /*key*/) {}
    virtual void OnSubmit() {}
};

}  // namespace veldrane
