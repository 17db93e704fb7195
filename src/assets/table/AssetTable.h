// Records by name, without regard to case. A record is never removed and never moves.
#pragma once

#include "assets/table/AssetNameComparer.h"
#include "assets/table/Qom3AssetInfo.h"

#include <deque>
#include <unordered_map>

namespace veldrane::Orlin {

class AssetTable {
public:
    explicit AssetTable(size_t capacity = 0) { mByName.reserve(capacity); }
    AssetTable(AssetTable&&) noexcept = default;
    AssetTable& operator=(AssetTable&&) noexcept = default;

    Qom3AssetInfo* Find(std::string_view name) const;
    // The new record; null when the name is taken, for the first source wins.
    Qom3AssetInfo* TryAdd(std::string_view name);

    // In the order they were added.
    std::deque<Qom3AssetInfo>& Records() { return mRecords; }
    size_t Count() const { return mRecords.size(); }

private:
    std::deque<Qom3AssetInfo> mRecords;
    std::unordered_map<std::string_view, Qom3AssetInfo*, AssetNameComparer::Hash, AssetNameComparer::Equal> mByName;
};

}  // namespace veldrane::Orlin
