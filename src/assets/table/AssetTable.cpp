#include "assets/table/AssetTable.h"

namespace veldrane::Orlin {

Qom3AssetInfo* AssetTable::Find(std::string_view name) const {
    const auto found = mByName.find(name);
    return found == mByName.end() ? nullptr : found->second;
}

Qom3AssetInfo* AssetTable::TryAdd(std::string_view name) {
    // The map's key is a view of the record's own name, so the record comes first.
    Qom3AssetInfo& record = mRecords.emplace_back(name);
    if (mByName.try_emplace(record.name, &record).second) return &record;
    mRecords.pop_back();
    return nullptr;
}

}  // namespace veldrane::Orlin
