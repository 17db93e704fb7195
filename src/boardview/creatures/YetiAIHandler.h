// The yeti: a creature with the base behaviour only. No carrier spawns it.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

namespace veldrane {

class YetiAIHandler final : public EntityAIHandler {
public:
    static void Describe(Type<YetiAIHandler>& type);
    void OnCreate() override { FindParts("YETI"); }
};

}  // namespace veldrane
