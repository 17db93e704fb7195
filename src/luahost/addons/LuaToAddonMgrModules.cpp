// The Lua host's loading of addons.
#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "platform/core/Time.h"
#include "platform/luabridge/LuaState.h"

namespace veldrane {
namespace {

// Chunk names leave it out.
constexpr std::string_view kSourceFolder = "lua/src/";

}  // namespace

LuaToAddonMgr::AddonPtr LuaToAddonMgr::FindAddon(std::string_view name) {
    const auto found = mAddons.find(name);
    return found != mAddons.end() ? found->second : nullptr;
}

// Loads on first request. An addon whose module table could not be made is marked Failed, and
// later requests get null without another try.
LuaToAddonMgr::AddonPtr LuaToAddonMgr::GetModule(lua_State* L, std::string_view name) {
    AddonPtr addon = FindAddon(name);
    if (!addon || addon->m_LoadState == AddonStruct::State::Failed) return nullptr;
    // Also while its files are still running, so that addons may load each other.
    if (addon->HasModule()) return addon;

    if (!PushModuleTable(L, addon->m_Name)) {
        addon->m_LoadState = AddonStruct::State::Failed;
        return nullptr;
    }
    // Index and reference must be set before the files run. If A loads B and B asks for A, the
    // reference makes that request return at once instead of running A again. A gets the lower
    // index although B finishes first.
    addon->m_Index = ++mRefAddonIndex;
    addon->m_Ref_Module = luaL_ref(L, LUA_REGISTRYINDEX);
    LoadModuleScript(addon);
    return addon;
}

bool LuaToAddonMgr::PushModuleTable(lua_State* L, std::string_view name) {
    return PushTablePath(L, name, [](lua_State* state) {
        // Works on the table at the top of the stack: the copy makes its field _M refer to the
        // table itself, and the metatable is the one held in the registry.
        lua_pushvalue(state, -1);
        RawSetField(state, -2, "_M");
        lua_rawgeti(state, LUA_REGISTRYINDEX, m_ref_G_metatable);
        lua_setmetatable(state, -2);
    });
}

// Also used to run a loaded addon again; module table, reference and index then stay the same.
// RunFile logs its failures and reports none, so a bad file does not keep the next from running or
// the state from becoming Loaded.
void LuaToAddonMgr::LoadModuleScript(AddonPtr addon) {
    if (!addon || !addon->HasModule()) return;
    // Taken before the files are read, so that a file saved during the run counts as newer and the
    // watcher notices it.
    addon->m_Time = Clock::UtcNow();
    for (const std::string& file : addon->m_Files) RunFile(*addon, file);
    addon->m_LoadState = AddonStruct::State::Loaded;
    addon->m_Errc = 0;
    // A copy: the callback may replace itself.
    if (const auto callback = AddonLoadedCallback) callback(m_L, addon->m_Name);
}

void LuaToAddonMgr::RunFile(const AddonStruct& addon, const std::string& file) {
    ReserveStack(m_L, LUA_MINSTACK);
    // Must precede the first push, since no path below pops the handler itself.
    const GuardStack guard = MakeGuard();
    PushTraceback(m_L);
    if (!LoadRawFile(file, AddonStruct::kScriptExtension)) {
        return FWDebugUtil::LogError("[LuaToAdodnMgr] failed load file {0} in module {1}", file, addon.m_Name);
    }
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, addon.m_Ref_Module);
    // Takes the module table off the stack and makes it the chunk's environment, so the globals
    // that the file assigns land in the module. Handler and chunk remain, which is why the handler
    // is at -2 in the call.
    lua_setfenv(m_L, -2);
    if (lua_pcall(m_L, 0, 0, -2) != 0) {
        FWDebugUtil::LogError("[LuaToAdodnMgr] failed call file {0} in module {1}, err :\n{2}", file, addon.m_Name,
                              PopErrorText(m_L));
    }
}

bool LuaToAddonMgr::LoadRawFile(std::string_view file, std::string_view extension) {
    const Orlin::RawData data = Orlin::AssetBundleManager::ABLoadRaw(file, extension);
    if (!data.valid()) {
        FWDebugUtil::LogError("AssetBundleManager.ABLoadRaw : failed open file {0}", file);
        return false;
    }
    // The folder is 8 characters long, so "lua/src/ui/main" with ".bytes" is compiled under the
    // name "ui/main.bytes". The name only views into the path until it is copied for LoadBuffer.
    const std::string_view name = file.size() > kSourceFolder.size() ? file.substr(kSourceFolder.size()) : file;
    return LoadBuffer(data.view(), std::string(name).append(extension));
}

// On true the compiled chunk is on top of the stack, where RunFile expects it; on false the error
// text has been popped.
bool LuaToAddonMgr::LoadBuffer(std::string_view source, const std::string& chunkName) {
    if (LuaState::Compile(m_L, source, chunkName)) return true;
    FWDebugUtil::LogError("LuaToAddonMgr.LoadBuffer : failed load file {0}, err :\n{1}", chunkName, PopErrorText(m_L));
    return false;
}

}  // namespace veldrane
