// Shows on a booster button whether it is locked, free, in stock or sold out. The button's own sprite is the
// booster, and its badges are the children "LOCK", "UNLIMIT", "POP/GLOW", "COUNT" (with a label) and "ADD".
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class ItemStateHandler final : public Behaviour {
public:
    static void Describe(Type<ItemStateHandler>& type);

    void SetData(bool isActive, bool isUnlock, bool isUnlimit, int itemType, int itemCount);

    void OnCreate() override;

private:
    void SetCountText(std::string_view text) const;

    // A hidden button may get its state before it is created.
    bool mHasData = false;
};

}  // namespace veldrane
