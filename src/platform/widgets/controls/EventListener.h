// Hands the events of its object to one callable each, whose first argument is that object. A callable may replace
// itself or destroy the object.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/controls/UiEventHandler.h"

namespace veldrane {

class EventListener : public Behaviour, public UiEventHandler {
public:
    template <class... Args>
    using Slot = std::function<void(GameObject&, Args...)>;

    static void Describe(Type<EventListener>& type);

    // The object's listener, added when missing.
    static EventListener& Get(GameObject& object) { return object.GetOrAddComponent<EventListener>(); }

    Slot<> onSubmit, onClick, onDoubleClick, onDragStart, onDragOver, onDragOut, onDragEnd;
    Slot<bool> onHover, onPress, onSelect, onTooltip;
    Slot<float> onScroll;
    Slot<Vec2> onDrag;
    Slot<GameObject*> onDrop;
    Slot<Key> onKey;

    void OnSubmit() override { Call(onSubmit); }
    void OnClick() override { Call(onClick); }
    void OnDoubleClick() override { Call(onDoubleClick); }
    void OnHover(bool over) override { Call(onHover, over); }
    void OnPress(bool pressed) override { Call(onPress, pressed); }
    void OnSelect(bool selected) override { Call(onSelect, selected); }
    void OnScroll(float delta) override { Call(onScroll, delta); }
    void OnDragStart() override { Call(onDragStart); }
    void OnDrag(Vec2 delta) override { Call(onDrag, delta); }
    void OnDragOver(GameObject*) override { Call(onDragOver); }
    void OnDragOut(GameObject*) override { Call(onDragOut); }
    void OnDragEnd() override { Call(onDragEnd); }
    void OnDrop(GameObject* dragged) override { Call(onDrop, dragged); }
    void OnKey(Key key) override { Call(onKey, key); }
    void OnTooltip(bool show) override { Call(onTooltip, show); }

private:
    // By value, so that the callable outlives its own replacement.
    template <class Callable, class... Args>
    void Call(Callable slot, Args... args) {
        if (slot) slot(GetGameObject(), args...);
    }
};

}  // namespace veldrane
