// Shows on a booster button whether it is locked, free, in stock or sold out.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Label;
class SpriteWidget;

class ItemStateHandler final : public Behaviour {
public:
    static void Describe(Type<ItemStateHandler>& type);

    void SetData(bool isActive, bool isUnlock, bool isUnlimit, int itemType, int itemCount);

    void OnCreate() override;

private:
    Ref<GameObject> mItemPlus;
    Ref<GameObject> mItemCount;
    Ref<GameObject> mItemUnlimit;
    Ref<GameObject> mItemLock;
    Ref<GameObject> mGlowItem;
    Ref<Label> mCountText;
    Ref<SpriteWidget> mPopItem;
};

}  // namespace veldrane
