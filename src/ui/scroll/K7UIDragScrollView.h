// Passes the presses, drags and wheel turns over its object's collider on to a scroll view.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/controls/UiEventHandler.h"

namespace veldrane {

class K7UIScrollView;

class K7UIDragScrollView final : public Behaviour, public UiEventHandler {
public:
    static void Describe(Type<K7UIDragScrollView>& type);

    void OnStart() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnScroll(float delta) override;

    // The nearest view on or above its object, unless it is set.
    Ref<K7UIScrollView> draggablePanel;

private:
    bool IsForwarding() const { return IsActiveAndEnabled() && mScroll; }

    Ref<K7UIScrollView> mScroll;
};

}  // namespace veldrane
