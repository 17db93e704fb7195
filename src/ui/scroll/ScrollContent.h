// What the list and the pager share as the content of a scroll view: that view, and a base position inside it.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class K7UIScrollView;

class ScrollContent : public Behaviour {
public:
    // A child with this tag is no item.
    static constexpr std::string_view kExtraTag = "HideWithIn";

    static void Describe(Type<ScrollContent>& type);

    // None until the content is hooked up, and when there is no view above it.
    const Ref<K7UIScrollView>& ScrollView() const { return mScroll; }
    void SaveBasePosition() { mBasedOnPos = GetTransform().LocalPosition(); }

protected:
    ScrollContent() = default;

    static bool IsExtra(const Transform& child) { return child.GetGameObject().Tag() == kExtraTag; }
    // Takes the base position and has the view above deliver its moves here. False when there is none.
    bool HookUp();
    virtual void OnDragScroll(const Vec3& delta) = 0;

    // A callback for the view, which may outlive its content.
    template <class Content, class... Args>
    auto Weakly(void (Content::*handler)(Args...)) {
        return [self = Ref(static_cast<Content*>(this)), handler](Args... args) {
            if (self) (*self.*handler)(args...);
        };
    }

    Ref<K7UIScrollView> mScroll;
    Vec3 mBasedOnPos{0};
};

}  // namespace veldrane
