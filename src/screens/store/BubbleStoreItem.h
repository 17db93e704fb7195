// One row of the store's list, on each row template: it knows which kind of offer it shows and fills the offer's
// picture and counts from the store table. Prices and buttons are the scripts' business.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>

namespace veldrane {

class Label;
class WdgtLazyTexture;

class BubbleStoreItem final : public Behaviour {
public:
    enum class StoreItem { PackageItem, GoldItem, NoAdsItem, FreeAdsItem, HeadSpaceItem, ButtonItem };

    // The booster slots of a pack: slot 0 shows the pack's gold, slots 1 to 3 its boosters.
    static constexpr int NUM = 4;

    static void Describe(Type<BubbleStoreItem>& type);

    // Each spawns its row from the pool under `parent`; null when the template cannot be had.
    static BubbleStoreItem* CreateHeadSpace(GameObject* parent);
    static BubbleStoreItem* CreateButtonItem(GameObject* parent);
    static BubbleStoreItem* CreateFreeADS(GameObject* parent);
    static BubbleStoreItem* CreatePack(GameObject* parent);
    static BubbleStoreItem* CreateNoADS(GameObject* parent);
    static BubbleStoreItem* CreateGold(GameObject* parent);

    // The picture of an offer; empty for an id without one.
    static std::string_view GetUri(int id);

    // Nothing for an id that the store table lacks.
    void SetData(int id);

    void OnCreate() override;

    StoreItem StoreType = StoreItem::GoldItem;
    // The button row's "more" and "RESTORE".
    Ref<GameObject> mMoreButton;
    Ref<GameObject> mRestoreButton;

private:
    void SetPicture(int id);

    Ref<WdgtLazyTexture> mItemGold;
    Ref<Label> mItemNumber;
    Ref<Transform> mTransformCache;
    std::array<Ref<WdgtLazyTexture>, NUM> mItemArray;
    std::array<Ref<GameObject>, NUM> mGoItemArray;
    std::array<Ref<Label>, NUM> mItemNumArray;
};

void Describe(EnumType<BubbleStoreItem::StoreItem>& type);

}  // namespace veldrane
