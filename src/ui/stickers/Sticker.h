// The base of the components that lay something out when the StretchedSticker of their container has measured the
// screen.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class StretchedSticker;

class Sticker : public Behaviour {
public:
    static void Describe(Type<Sticker>& type);

    virtual void DoSticker() = 0;

protected:
    // What follows the screen's edges goes first; what measures markers, which those may have moved, goes after.
    enum class Turn { Stretched, AfterStretched };
    // For a sticker that is made once the screen has been measured.
    enum class WhenLate { LayOutNow, WaitForNext };

    Sticker() = default;

    // Subscribes DoSticker. Nothing when the container has no StretchedSticker.
    void Follow(const Ref<GameObject>& container, Turn turn, WhenLate late);
    // Where a marker lies in this object's space.
    Vec3 Locate(const GameObject& marker) const;
    // Whole units between two places on one axis.
    static int Span(float top, float bottom);
};

}  // namespace veldrane
