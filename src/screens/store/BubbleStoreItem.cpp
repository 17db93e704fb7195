/*
 * Spawns the store's rows from their templates and fills them from the offer table. A row's
 * StoreType decides everything: OnCreate uses it to choose which child objects to look up, and
 * SetData uses it to choose what to write into them. OnCreate has to run before SetData, which
 * skips any widget that was not found. Gold and pack rows are the only kinds that receive data;
 * the others show what their template holds.
 */
#include "screens/store/BubbleStoreItem.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "config/records/MBRecords.h"
#include "foundation/GCOptimize.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/text/Label.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleStoreItem> kBubbleStoreItemType;

struct OfferPicture {
    int id;
    std::string_view uri;
};

// Covers the gold offers and the packs. The two advert offers, 11000 and 11006, have no entry, and
// their rows never ask for a picture.
constexpr OfferPicture mPacksUriDic[] = {
    {11001, "addons/textures/STORE-02"},      {11002, "addons/textures/STORE-03"},
    {11003, "addons/textures/STORE-04"},      {11004, "addons/textures/STORE-05"},
    {11005, "addons/textures/STORE-06"},      {11007, "addons/textures/STORE-PACK-01"},
    {11008, "addons/textures/STORE-PACK-02"}, {11009, "addons/textures/STORE-PACK-03"},
    {11010, "addons/textures/STORE-PACK-04"}, {11011, "addons/textures/STORE-PACK-05"},
};

// The icons of the pack slots 1 to 3.
constexpr std::array<std::string_view, BubbleStoreItem::NUM - 1> BoosterIconUri{
    "png/BBL-ITEM-BOMB", "png/BBL-ITEM-ROCKET", "png/BBL-ITEM-RAINBOW"};

// Rows start at the parent's origin; the store's layout moves them to their place later.
BubbleStoreItem* Create(GameObject* parent, std::string_view file) {
    return PrefabPoolExtensions::Spawn<BubbleStoreItem>(parent, file, Vec3(0));
}

// A count of 30 becomes "x30".
std::string CountText(int count) { return "x" + GCOptimize::X_IntToString(count); }

}  // namespace

void Describe(EnumType<BubbleStoreItem::StoreItem>& type) {
    using enum BubbleStoreItem::StoreItem;
    // Ties each kind to the name it has as text; a new kind needs an entry here as well.
    type.Value("PackageItem", PackageItem)
        .Value("GoldItem", GoldItem)
        .Value("NoAdsItem", NoAdsItem)
        .Value("FreeAdsItem", FreeAdsItem)
        .Value("HeadSpaceItem", HeadSpaceItem)
        .Value("ButtonItem", ButtonItem);
}

void BubbleStoreItem::Describe(Type<BubbleStoreItem>& type) {
    type.Base<Behaviour>()
        .Field("StoreType", &BubbleStoreItem::StoreType)
        .Field("mMoreButton", &BubbleStoreItem::mMoreButton)
        .Field("mRestoreButton", &BubbleStoreItem::mRestoreButton);
}

BubbleStoreItem* BubbleStoreItem::CreateHeadSpace(GameObject* parent) {
    return Create(parent, "addons/pembas/HeadSpaceItem");
}
BubbleStoreItem* BubbleStoreItem::CreateButtonItem(GameObject* parent) {
    return Create(parent, "addons/pembas/StoreButtonItem");
}
BubbleStoreItem* BubbleStoreItem::CreateFreeADS(GameObject* parent) {
    return Create(parent, "addons/pembas/FreeADSItem");
}
BubbleStoreItem* BubbleStoreItem::CreatePack(GameObject* parent) { return Create(parent, "addons/pembas/StoreItem"); }
BubbleStoreItem* BubbleStoreItem::CreateNoADS(GameObject* parent) { return Create(parent, "addons/pembas/NoADSItem"); }
BubbleStoreItem* BubbleStoreItem::CreateGold(GameObject* parent) { return Create(parent, "addons/pembas/GoldBuyItem"); }

// A linear search, which is enough for ten entries.
std::string_view BubbleStoreItem::GetUri(int id) {
    for (const OfferPicture& picture : mPacksUriDic) {
        if (picture.id == id) return picture.uri;
    }
    return {};
}

void BubbleStoreItem::OnCreate() {
    const GameObject& row = GetGameObject();
    mTransformCache = GetTransform();
    // StoreType must already hold the template's kind at this point. A row left at the default is
    // wired as a gold row, and a later change of StoreType would not repeat the lookups.
    switch (StoreType) {
        case StoreItem::ButtonItem:
            mMoreButton = K2UIPrefs::GO_FindCall_X(row, "more");
            mRestoreButton = K2UIPrefs::GO_FindCall_X(row, "RESTORE");
            break;
        case StoreItem::GoldItem:
            mItemNumber = K2UIPrefs::FindCallText(row, "TEXT");
            // mItemGold is the row's main picture and points at a different child for each kind:
            // the gold icon here, the pack's artwork in a pack row. That lets SetPicture serve
            // both.
            mItemGold = K2UIPrefs::FindCallLazySprite(row, "Buy/SCALE/GOLD");
            break;
        case StoreItem::PackageItem:
            for (size_t i = 0; i < NUM; ++i) {
                // The children are named "Item-0" to "Item-3", matching the slot indices used in
                // SetData.
                GameObject* slot = K2UIPrefs::GO_FindCall_X(row, "Item-" + GCOptimize::X_IntToString(int(i)));
                mGoItemArray[i] = slot;
                mItemNumArray[i] = K2UIPrefs::FindCallText(slot, "TEXT");
                mItemArray[i] = K2UIPrefs::FindCallLazySprite(slot, "GOLD");
                // Slots stay hidden until SetData finds that the pack has boosters, so an unfilled
                // pack shows no placeholder counts.
                if (slot) slot->SetActive(false);
            }
            mItemGold = K2UIPrefs::FindCallLazySprite(row, "SCALE/PACK");
            break;
        // The advert rows and the head space have no children to fill.
        default: break;
    }
}

void BubbleStoreItem::SetPicture(int id) {
    // Rows without a picture widget are skipped. An id that is not in the picture table sets an
    // empty uri.
    if (WdgtLazyTexture* picture = mItemGold.Get()) {
        picture->SetFileUri(GetUri(id));
        picture->MakePixelPerfect();
    }
}

void BubbleStoreItem::SetData(int id) {
    const mb_data_store_list* offer = mb_data_store_list::Find(id);
    // The head and button rows pass through here with filler ids, so an id without an offer is an
    // ordinary case and not an error.
    if (!offer) return;
    if (StoreType == StoreItem::GoldItem) {
        SetPicture(id);
        if (Label* number = mItemNumber.Get()) number->SetText(CountText(offer->addGold));
    } else if (StoreType == StoreItem::PackageItem) {
        SetPicture(id);
        // One number, `item`, serves all three boosters. With addGold 500 and item 2 the slots
        // read x500, x2, x2 and x2; with item 0 all four are hidden, the gold slot included.
        const bool hasBoosters = offer->item > 0;
        for (size_t i = 0; i < NUM; ++i) {
            if (GameObject* slot = mGoItemArray[i].Get()) slot->SetActive(hasBoosters);
            if (!hasBoosters) continue;
            if (Label* number = mItemNumArray[i].Get())
                number->SetText(CountText(i == 0 ? offer->addGold : offer->item));
            // Slot 0 keeps the icon of its template. The others are shifted by one, so slot 1
            // takes BoosterIconUri[0].
            if (WdgtLazyTexture* icon = mItemArray[i].Get(); icon && i > 0) icon->SetFileUri(BoosterIconUri[i - 1]);
        }
    }
}

}  // namespace veldrane
