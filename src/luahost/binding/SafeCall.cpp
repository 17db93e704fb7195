// The boundary between Lua's frames and ours: no exception of ours gets past these functions.
#include "luahost/binding/Registration.h"
#include "platform/luabridge/LuaState.h"

namespace veldrane {
namespace {

struct Info {
    // For whoever looks at the table in a debugger.
    std::string name;
    lua_CFunction function;
};

std::vector<Info> gCacheInfos;

// Points the host at a Lua thread until its scope ends, also when a Lua error ends it.
class GuardL {
public:
    explicit GuardL(lua_State* current) : L(std::exchange(LuaToAddonMgr::m_L, current)) {}
    GuardL(const GuardL&) = delete;
    ~GuardL() { LuaToAddonMgr::m_L = L; }

private:
    lua_State* L;
};

// Lua's own errors are of another type, and pass through.
int Invoke(std::string_view name, lua_State* L, lua_CFunction function, lua_State* hostState) {
    try {
        const GuardL guard(hostState);
        return function(L);
    } catch (const ScriptError& error) {
        RaiseLuaError(L, error.what());
    } catch (const std::exception& error) {
        LuaRaw::Error(name, L, error);
    }
}

}  // namespace

namespace LuaRgsHelper {

int SafeCall::Make(std::string_view name, lua_CFunction function) {
    gCacheInfos.push_back({std::string(name), function});
    return static_cast<int>(gCacheInfos.size());
}

void SafeCall::Push(std::string_view name, lua_CFunction function, int upCount) {
    PushClosure(Make(name, function), upCount);
}

void SafeCall::PushClosure(int fnIdx, int upCount) {
    lua_State* const L = LuaToAddonMgr::m_L;
    if (fnIdx == 0) return lua_pushnil(L);
    // The index travels as a light userdata, which is only ever turned back into the number.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<intptr_t>(fnIdx)));
    lua_insert(L, -upCount - 1);
    lua_pushcclosure(L, Call, upCount + 1);
}

int SafeCall::Call(lua_State* L) {
    const auto index = reinterpret_cast<intptr_t>(lua_touserdata(L, lua_upvalueindex(1)));
    if (index < 1 || index > std::ssize(gCacheInfos)) [[unlikely]] {
        RaiseLuaError(L, fmt::format("SafeCallApi : bad function index {}", index));
    }
    return Invoke("[SafeCall]", L, gCacheInfos[index - 1].function, L);
}

}  // namespace LuaRgsHelper

void LuaRaw::PushFunction(lua_State* L, std::string_view name, lua_CFunction function) {
    if (L == LuaToAddonMgr::m_L) return LuaRgsHelper::SafeCall::Push(name, function);
    lua_pushcfunction(L, function);
}

int LuaRaw::CacheFunction(lua_State* L, std::string_view name, lua_CFunction function) {
    PushFunction(L, name, function);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void LuaRaw::Error(std::string_view name, lua_State* L, const std::exception& error) {
    RaiseLuaError(L, fmt::format("{} : exception \n{}", name, ExceptionText(error)));
}

int LuaRaw::CallGuarded(std::string_view name, lua_State* L, lua_CFunction function) {
    const bool isHost = &LuaState::Of(L) == LuaToAddonMgr::mScriptMgr;
    return Invoke(name, L, function, isHost ? L : LuaToAddonMgr::m_L);
}

}  // namespace veldrane
