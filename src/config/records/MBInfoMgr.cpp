/*
 * Binds each table name to a record type, its view and the members that its columns fill. Entry
 * builds this binding at compile time from member pointers and stores a LoadRecord instance as the
 * plain function that MBContext calls for every line. LoadRecord then reads the members through
 * the ReadCell overload that fits their type.
 */
#include "config/records/MBInfoMgr.h"

#include "config/records/MBContext.h"
#include "config/records/MBLoader.h"
#include "config/records/MBRecords.h"

namespace veldrane::Orlin {
namespace {

void ReadCell(MBContext& context, int slot, int32_t& value) { value = context.GetInt32(slot); }
void ReadCell(MBContext& context, int slot, std::string_view& value) { value = context.GetString(slot); }
void ReadCell(MBContext& context, int slot, std::span<const int32_t>& value) { value = context.GetArrayInt32(slot); }
void ReadCell(MBContext& context, int slot, std::span<const std::string_view>& value) {
    value = context.GetArrayString(slot);
}

template <class Record, auto... Members>
void LoadRecord(MBContext& context) {
    Record record;
    // The comma fold runs from left to right, so slots count up in member order. For store_list,
    // addGold is slot 0, item is 4 and id is 5.
    int slot = 0;
    (ReadCell(context, slot++, record.*Members), ...);
    if (MBLoader::mIsForceDoReload) {
        Record::GetView().Merge(record);
    } else {
        Record::GetView().Add(record);
    }
}

// Takes a column name for each member. Every record has the column "id" as well.
template <class Record, auto... Members, class... Names>
MBInfo Entry(std::string_view table, Names... columns) {
    // Only the counts are compared. The order of names and members must be kept equal by hand.
    static_assert(sizeof...(Members) == sizeof...(Names));
    // "id" and its member both go last, which keeps the two lists aligned.
    return {table, &Record::GetView(), {columns..., "id"}, &LoadRecord<Record, Members..., &MBLine::id>};
}

std::vector<MBInfo> MakeEntries() {
    using Store = mb_data_store_list;
    using Monster = mb_data_monster_list;
    return {
        Entry<Store, &Store::addGold, &Store::discount, &Store::prop, &Store::cost, &Store::item>(
            "store_list", "addGold", "discount", "prop", "cost", "item"),
        Entry<mb_data_sound_list, &mb_data_sound_list::path>("sound_list", "path"),
        Entry<mb_data_sound_random, &mb_data_sound_random::sounds>("sound_random", "sounds"),
        Entry<mb_data_define, &mb_data_define::value>("define", "value"),
        Entry<Monster, &Monster::name, &Monster::health, &Monster::CastRound, &Monster::JumpRound,
              &Monster::CoverCount>("monster_list", "name", "health", "CastRound", "JumpRound", "CoverCount"),
        Entry<mb_data_curve_list, &mb_data_curve_list::Values>("curve_list", "Values"),
    };
}

}  // namespace

const MBInfo* MBInfoMgr::Find(std::string_view name) {
    // Built on the first call and not changed afterwards, so the returned pointers stay valid.
    static const std::vector<MBInfo> entries = MakeEntries();
    const auto found = std::ranges::find(entries, name, &MBInfo::name);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace veldrane::Orlin
