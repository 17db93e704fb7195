// Makes the label of its object count up to a number.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class WdgtDigitalRoll final : public Behaviour {
public:
    static void Describe(Type<WdgtDigitalRoll>& type);

    // From 0, in place of the roll that is running.
    void ResetToBeginning(float num, float animationTime);
    // Shows a whole number with commas between the thousands.
    void DOSetterRoll(float value);
};

}  // namespace veldrane
