// The manager's value cache: what callers keep about objects, dropped once they stop asking.
#include "assets/AssetBundleManager.h"
#include "platform/core/Time.h"

#include <list>

namespace veldrane::Orlin {
namespace {

constexpr int64_t kSweepIntervalFrames = 300;
// Checked only when a sweep runs, more than 300 frames after the last, so a record can outlive
// this by a few hundred frames.
constexpr int64_t kLifeFrames = 5000;

using Records = std::list<ObjectValueCache>;

// The least recently used first.
Records gRecords;
Records objectValueCacheFree;
// Splicing a std::list moves nodes without invalidating iterators, so these stay good as records
// change place.
std::unordered_map<int, Records::iterator> gByInstanceId;
int64_t objectValueCacheFrame = 0;

void FreeOldest() {
    // The id is read before the record is cleared. The list must not be empty.
    gByInstanceId.erase(gRecords.front().asset.InstanceId());
    gRecords.front() = {};
    objectValueCacheFree.splice(objectValueCacheFree.end(), gRecords, gRecords.begin());
}

}  // namespace

// The reference is to a record that a later sweep may clear and reuse for another object, so ask
// again instead of keeping it.
ObjectValueCache& AssetBundleManager::GetValueCache(Object& object) {
    if (const auto found = gByInstanceId.find(object.InstanceId()); found != gByInstanceId.end()) {
        // Moving a used record to the end keeps the list ordered by frame, which lets the sweep
        // stop at the first young one.
        gRecords.splice(gRecords.end(), gRecords, found->second);
    } else {
        if (objectValueCacheFree.empty()) objectValueCacheFree.emplace_back();
        gRecords.splice(gRecords.end(), objectValueCacheFree, objectValueCacheFree.begin());
        gRecords.back() = {.asset = object, .name = object.Name()};
        gByInstanceId[object.InstanceId()] = std::prev(gRecords.end());
    }
    gRecords.back().frame = Time::FrameCount();
    return gRecords.back();
}

void AssetBundleManager::ClearCacheValue() {
    while (!gRecords.empty()) FreeOldest();
}

void AssetBundleManager::UpdateValueCache() {
    const int64_t now = Time::FrameCount();
    if (now - objectValueCacheFrame <= kSweepIntervalFrames) return;
    objectValueCacheFrame = now;
    while (!gRecords.empty() && now - gRecords.front().frame >= kLifeFrames) FreeOldest();
}

}  // namespace veldrane::Orlin
