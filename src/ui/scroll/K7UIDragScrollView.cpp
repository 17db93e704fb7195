/*
 * Settles on a scroll view at the start, then hands it presses, drags and wheel turns while this
 * component is active and enabled.
 */
#include "ui/scroll/K7UIDragScrollView.h"

#include "ui/scroll/K7UIScrollView.h"

namespace veldrane {
namespace {

const RegisteredType<K7UIDragScrollView> kK7UIDragScrollViewType;

}  // namespace

void K7UIDragScrollView::Describe(Type<K7UIDragScrollView>& type) {
    type.Base<Behaviour>().Field("draggablePanel", &K7UIDragScrollView::draggablePanel);
}

void K7UIDragScrollView::OnStart() {
    if (!draggablePanel) draggablePanel = GetGameObject().GetComponentInParent<K7UIScrollView>();
    // The handlers read this copy, so setting draggablePanel after the start does not redirect
    // them.
    mScroll = draggablePanel;
}

void K7UIDragScrollView::OnPress(bool pressed) {
    if (IsForwarding()) mScroll->Press(pressed);
}

void K7UIDragScrollView::OnDrag(Vec2 /*delta*/) {
    if (IsForwarding()) mScroll->Drag();
}

void K7UIDragScrollView::OnScroll(float delta) {
    if (IsForwarding()) mScroll->Scroll(delta);
}

}  // namespace veldrane
