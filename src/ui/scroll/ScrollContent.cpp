#include "ui/scroll/ScrollContent.h"

#include "ui/scroll/K7UIScrollView.h"

namespace veldrane {

void ScrollContent::Describe(Type<ScrollContent>& type) { type.Base<Behaviour>(); }

bool ScrollContent::HookUp() {
    SaveBasePosition();
    mScroll = GetGameObject().GetComponentInParent<K7UIScrollView>();
    if (!mScroll) return false;

    mScroll->ForcePreAwake();
    // Captures so little that the view's copy of it, made for every step, allocates nothing.
    mScroll->onDragScroll = [self = Ref(this)](const Vec3& delta) {
        if (self) self->OnDragScroll(delta);
    };
    return true;
}

}  // namespace veldrane
