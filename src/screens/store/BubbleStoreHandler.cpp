/*
 * Builds the store's rows once, a frame after the start, and afterwards only moves, shows and
 * hides them. CoBuildList creates the rows and files them by offer id in the shared map, then
 * calls ShowLess for the first layout. ShowLess and ShowMore both walk fixed id lists, look each
 * row up with Row and let Place put it at a running y. Both end in FinishLayout, because the
 * scroll list has to be reset after its content has changed height.
 */
#include "screens/store/BubbleStoreHandler.h"

#include "config/records/MBRecords.h"
#include "foundation/CoroutineTool.h"
#include "screens/store/BubbleStoreItem.h"
#include "ui/scroll/K7UIScrollObjects.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleStoreHandler> kBubbleStoreHandlerType;

constexpr size_t kRowCapacity = 12;

// The room that each row of the lists takes below its top, in the list's units.
constexpr float kHeadStep = 70;
constexpr float kFreeAdsStep = 162;
// Runs parallel to GoodIDArray: 11000 takes 162, 11009 takes 192, 11001 takes 132 and 11004 takes
// 122. Reordering one array means reordering the other.
constexpr std::array<float, BubbleStoreHandler::GoodIDArray.size()> kGoodSteps{162, 192, 132, 122};
constexpr float kPackStep = 220;
constexpr float kNoAdsStep = 192;
constexpr float kGoldStep = 132;
constexpr float kButtonGap = 128;

// Whether Place also resets the row's scale to one or leaves it as it stands.
enum class Scale { Keep, One };

// Shows the row at y; false, taking no room, when it is missing.
bool Place(BubbleStoreItem* row, float y, Scale scale) {
    if (!row) return false;
    Transform& transform = row->GetTransform();
    if (scale == Scale::One) transform.SetLocalScale(Vec3(1));
    transform.SetLocalPosition(Vec3(0, y, 0));
    row->GetGameObject().SetActive(true);
    return true;
}

}  // namespace

void BubbleStoreHandler::Describe(Type<BubbleStoreHandler>& type) { type.Base<Behaviour>(); }

std::unordered_map<int, Ref<BubbleStoreItem>>& BubbleStoreHandler::mItemsDic() {
    // Allocated once and never deleted, so no destructor runs on the map at program exit.
    static auto* const rows = [] {
        auto* map = new std::unordered_map<int, Ref<BubbleStoreItem>>();
        map->reserve(kRowCapacity);
        return map;
    }();
    return *rows;
}

BubbleStoreItem* BubbleStoreHandler::GetStoreItem(int id) { return Row(id); }

BubbleStoreItem* BubbleStoreHandler::Row(int id) {
    const auto& rows = mItemsDic();
    const auto found = rows.find(id);
    // Null both for an id that was never filed and for a row whose object has been destroyed
    // since.
    return found == rows.end() ? nullptr : found->second.Get();
}

void BubbleStoreHandler::OnCreate() { mTarget = GetGameObject().GetComponent<K7UIScrollObjects>(); }

void BubbleStoreHandler::OnStart() { StartRoutine(CoBuildList()); }

void BubbleStoreHandler::AddRow(BubbleStoreItem* row, int id, std::string name) {
    if (!row) return;
    row->GetGameObject().SetName(std::move(name));
    row->GetTransform().SetLocalScale(Vec3(1));
    row->SetData(id);
    // The first row filed under an id stays; a later one would still exist in the scene but could
    // not be found by id, and the layouts would not move it.
    mItemsDic().try_emplace(id, row);
}

Routine BubbleStoreHandler::CoBuildList() {
    // Cleared before the wait, so until the rows exist lookups give null and both layouts return
    // early instead of touching the rows of an earlier list.
    mItemsDic().clear();
    co_yield CoroutineTool::waitForEndOfFrame;

    GameObject* list = &GetGameObject();
    AddRow(BubbleStoreItem::CreateHeadSpace(list), HeadFill, "cost-pack-0");
    AddRow(BubbleStoreItem::CreateButtonItem(list), ButtonFill, "cost-pack-92000");
    AddRow(BubbleStoreItem::CreateFreeADS(list), FreeADS, "cost-pack-11000");
    for (const int id : PackIDArray) {
        // An offer that the table lacks gets no row, and the layouts then close the gap.
        if (const mb_data_store_list* offer = mb_data_store_list::Find(id)) {
            AddRow(BubbleStoreItem::CreatePack(list), offer->id, std::string(offer->cost));
        }
    }
    if (const mb_data_store_list* offer = mb_data_store_list::Find(NoADS)) {
        AddRow(BubbleStoreItem::CreateNoADS(list), NoADS, std::string(offer->cost));
    }
    for (const int id : GoldIDArray) {
        if (const mb_data_store_list* offer = mb_data_store_list::Find(id)) {
            AddRow(BubbleStoreItem::CreateGold(list), offer->id, std::string(offer->cost));
        }
    }
    ShowLess();
}

void BubbleStoreHandler::ShowLess() {
    if (mItemsDic().empty()) return;
    // Everything is hidden first, since the full list may have been showing rows that the short
    // one leaves out. ShowMore needs no such pass, as it places every id that is filed.
    for (const auto& [id, row] : mItemsDic()) {
        if (row) row->GetGameObject().SetActive(false);
    }
    float y = 0;
    if (Place(Row(HeadFill), y, Scale::One)) y -= kHeadStep;
    for (size_t i = 0; i < GoodIDArray.size(); ++i) {
        // With all rows present the head stands at 0, the offers at -70, -232, -424 and -556, and
        // the button at -678.
        if (Place(Row(GoodIDArray[i]), y, Scale::Keep)) y -= kGoodSteps[i];
    }
    Place(Row(ButtonFill), y, Scale::One);
    FinishLayout();
}

void BubbleStoreHandler::ShowMore() {
    if (mItemsDic().empty()) return;
    float y = 0;
    if (Place(Row(HeadFill), y, Scale::One)) y -= kHeadStep;
    if (Place(Row(FreeADS), y, Scale::Keep)) y -= kFreeAdsStep;
    for (const int id : PackIDArray) {
        if (Place(Row(id), y, Scale::One)) y -= kPackStep;
    }
    // Takes back the step after the last pack, whether or not there was one.
    y += kPackStep;
    // Here the step comes before the row, as it does for the gold below, so y stays at the last
    // row placed. With all rows present the last pack is at -1112, this one at -1304, the gold
    // from -1436 to -1964 and the button at -2092.
    if (mb_data_store_list::Find(NoADS)) {
        y -= kNoAdsStep;
        Place(Row(NoADS), y, Scale::One);
    }
    for (const int id : GoldIDArray) {
        if (BubbleStoreItem* row = Row(id)) {
            y -= kGoldStep;
            Place(row, y, Scale::One);
        }
    }
    Place(Row(ButtonFill), y - kButtonGap, Scale::One);
    FinishLayout();
}

void BubbleStoreHandler::FinishLayout() {
    if (K7UIScrollObjects* list = mTarget.Get()) list->ResetPosition(true);
}

}  // namespace veldrane
