/*
 * Polls the write times of addon files and runs changed addons again once the changes have
 * settled. Tick limits the rate and calls Scan, which notes a change in mChangeNoted; when that
 * note is old enough, Tick clears it and calls Reload. The watched addons are copied from the
 * host's map on construction, so the map has to be filled before the first Init.
 */
#include "luahost/addons/LuaToLoadAddon.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "platform/core/Time.h"

namespace veldrane {
namespace {

constexpr uint32_t kCheckIntervalMs = 400;
// An editor may be saving several files.
constexpr std::chrono::milliseconds kSettleTime(2000);
constexpr size_t kChecksPerSweep = 4;

// An addon without files gets the smallest time point and therefore never counts as modified.
std::chrono::system_clock::time_point NewestWriteTime(const LuaAddon& addon) {
    auto newest = std::chrono::system_clock::time_point::min();
    for (const std::string& file : addon.m_Files) {
        newest = std::max(newest, Orlin::AssetBundleManager::GetFileTime(file, LuaAddon::kScriptExtension));
    }
    return newest;
}

}  // namespace

LuaToLoadAddon::LuaToLoadAddon() : mLastCheckTick(LuaToAddonMgr::GetTickCount()) {
    for (const auto& [name, addon] : LuaToAddonMgr::mAddons) mContents.push_back(addon);
    std::ranges::sort(mContents, {}, &LuaAddon::m_Name);
    // Rounded up, so that 4 steps reach the end: 10 addons give a step of 3, and 4 steps cover 12.
    mScanStep = (mContents.size() + kChecksPerSweep - 1) / kChecksPerSweep;
}

void LuaToLoadAddon::Init() {
    static LuaToLoadAddon watcher;
    mInstance = &watcher;
}

void LuaToLoadAddon::Tick() {
    if (!mInstance) return;
    const int now = LuaToAddonMgr::GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 2147483548 to
    // -2147483348 it is 400, which is enough for a check.
    if (static_cast<uint32_t>(now) - static_cast<uint32_t>(mInstance->mLastCheckTick) < kCheckIntervalMs) return;
    mInstance->mLastCheckTick = now;
    mInstance->Scan();

    std::optional<TimePoint>& noted = mInstance->mChangeNoted;
    if (!noted || Clock::UtcNow() - *noted <= kSettleTime) return;
    noted.reset();
    mInstance->Reload(true);
}

void LuaToLoadAddon::Scan() {
    const bool startsAgain = mWindow >= mContents.size();
    mWindow = startsAgain ? 0 : mWindow + mScanStep;
    // Each check covers a prefix of the list. With 10 addons and a step of 3 these are the first
    // 3, 6 and 9, then all 10, and all again as the window returns to 0.
    for (const auto& addon : mContents | std::views::take(startsAgain ? mContents.size() : mWindow)) {
        if (!addon->HasModule()) continue;
        const TimePoint written = NewestWriteTime(*addon);
        // A save that is already noted is passed over; a later one moves the note forward and so
        // starts the settle time anew.
        if (written <= addon->m_Time || (mChangeNoted && written <= *mChangeNoted)) continue;
        mChangeNoted = Clock::UtcNow();
        FWDebugUtil::LogNote("Addon [{0}] is modified. wait 2 seconds.", addon->m_Name);
    }
}

void LuaToLoadAddon::Reload(bool onlyModified) const {
    std::vector<std::shared_ptr<LuaAddon>> due;
    for (const auto& addon : mContents) {
        if (addon->HasModule() && (!onlyModified || NewestWriteTime(*addon) > addon->m_Time)) due.push_back(addon);
    }
    // Repeats the order of first loading, so an addon runs after those that were loaded before it.
    std::ranges::sort(due, {}, &LuaAddon::m_Index);
    for (const auto& addon : due) LuaToAddonMgr::LoadModuleScript(addon);
}

void LuaToLoadAddon::LoadManual() {
    if (!mInstance) return;
    for (const LuaToAddon::AddonMetaData& entry : LuaToAddon::LoadModules()) {
        // A known name keeps its record and with it the module reference. A new one has no module
        // yet, so its files first run when GetModule asks for it.
        LuaToAddonMgr::mAddons.try_emplace(entry.m_Name, std::make_shared<LuaAddon>(entry.m_Name, entry.m_Files));
    }
    mInstance->Reload(false);
}

}  // namespace veldrane
