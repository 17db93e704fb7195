// Triggers of an animator of which only one may be pending, such as the states of a button.
#pragma once

#include "platform/render/animation/Animator.h"

namespace veldrane {

// Resets the whole group, then sets `trigger`. Whatever the animator lacks is passed over.
inline void SwitchTrigger(Animator& animator, std::span<const std::string_view> group, std::string_view trigger) {
    for (const std::string_view other : group) animator.ResetTrigger(other);
    animator.SetTrigger(trigger);
}

}  // namespace veldrane
