/*
 * Reacts to the device's memory warning by unloading unused assets and running a full Lua
 * collection, and can report memory figures to the debug tool. For the report, OnUnsafeUpdate
 * counts calls until the interval has passed, then SendStatData fills a record, encodes it and
 * copies it over the tail of a frame that is built once and reused.
 */
#include "tools/debug/LowMemoryManager.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "tools/debug/TcpClient.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <cstring>

namespace veldrane {
namespace {

const RegisteredType<LowMemoryManager> kLowMemoryManagerType;

constexpr int64_t kNanosPerTick = 100;

int64_t NowTicks() { return Clock::MonotonicNanos() / kNanosPerTick; }

// Long figures keep their low 32 bits.
uint32_t Low32(uint64_t value) { return static_cast<uint32_t>(value & 0xFFFFFFFFU); }

// Lua gives its heap as whole kilobytes plus a remainder in bytes, so 3 and 100 make 3172. Without
// a Lua state the figure is 0.
uint64_t LuaHeapBytes() {
    lua_State* L = LuaToAddonMgr::m_L;
    if (!L) return 0;
    return static_cast<uint64_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + static_cast<uint64_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

}  // namespace

void LowMemoryManager::Describe(Type<LowMemoryManager>& type) {
    type.Base<Behaviour>().Method("ReceivedMemoryWarning", &LowMemoryManager::ReceivedMemoryWarning);
}

void LowMemoryManager::Load(GameObject& root) {
    if (!instance) root.AddComponent<LowMemoryManager>();
}

void LowMemoryManager::OnCreate() {
    instance = this;
    fpsFixedTick = NowTicks();
}

void LowMemoryManager::ReceivedMemoryWarning(std::string_view) {
    FWDebugUtil::LogWarning("Low Memory Manager RECEIVED LOW MEMORY WARNING!");
    Orlin::AssetBundleManager::UnloadUnusedAssets();
    if (lua_State* L = LuaToAddonMgr::m_L) lua_gc(L, LUA_GCCOLLECT, 0);
}

void LowMemoryManager::OnUnsafeUpdate() {
    ++fpsFixedCount;
    const int64_t now = NowTicks();
    // An interval of exactly 10,000,000 ticks still waits for the next call. The count starts
    // again after a send, even if nothing was connected to receive it.
    if (now - fpsFixedTick <= kStatInterval) return;
    SendStatData(fpsFixedCount);
    fpsFixedCount = 0;
    fpsFixedTick = now;
}

std::array<char, LowMemoryManager::kStatSize> LowMemoryManager::Encode(const StatInfo& info) {
    // The order here is the order on the wire, and twelve words of four bytes fill kStatSize
    // exactly. A further field needs a larger kStatSize, or the loop below writes past the array.
    const uint32_t words[] = {
        info.fps,        info.gcHeapSize, info.gcUsedSize, info.allocatedMemory, info.reservedMemory, info.memorySize,
        info.memoryPeak, info.luaGCCOUNT, info.luaIndex,   info.spare[0],        info.spare[1],       info.spare[2]};
    std::array<char, kStatSize> bytes{};
    for (size_t i = 0; i < std::size(words); ++i) {
        for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>((words[i] >> (8 * b)) & 0xFF);
    }
    return bytes;
}

void LowMemoryManager::SendStatData(uint32_t fpsCount) {
    if (!GM_TOOL::TcpClient::Connected()) return;
    // The frame is made with a data part of kStatSize bytes, so its length stays right when later
    // sends overwrite just those last bytes.
    if (statData.empty()) {
        statData = GM_TOOL::ClientTcpStream::MakeBuffer(Json{{"event", "StatInfo"}}, kStatSize);
        statOffset = statData.size() - kStatSize;
    }
    const MemoryFigures memory = SystemInfo::Memory();
    const uint64_t luaHeap = LuaHeapBytes();
    StatInfo info;
    info.fps = fpsCount;
    info.gcHeapSize = Low32(luaHeap);
    info.gcUsedSize = Low32(luaHeap);
    info.allocatedMemory = info.memorySize = Low32(memory.heapUsed);
    info.reservedMemory = info.memoryPeak = Low32(memory.heapReserved);
    const auto bytes = Encode(info);
    std::memcpy(statData.data() + statOffset, bytes.data(), bytes.size());
    GM_TOOL::TcpClient::SendRaw(statData);
}

}  // namespace veldrane
