#include "foundation/FWDebugUtil.h"
#include "foundation/TinyPerf.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

constexpr std::string_view kPrefix = "[LUA]";

// What fills a placeholder. The script's `tostring` may log in turn, so every call keeps its own values.
FormatArg Value(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNIL: return "(nil)";
        case LUA_TBOOLEAN: return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: return lua_tonumber(L, index);
        case LUA_TSTRING: return std::string(*ToText(L, index));
        case LUA_TUSERDATA:
            if (const ClientObject* object = LuaToAddonMgr::Weak::GetObject(index)) return object->ToString();
            [[fallthrough]];
        default: return CallToString(index);
    }
}

// One value is text as it stands, braces and all; more make a composite format and its values.
int Write(lua_State* L, LogType type) {
    const int count = lua_gettop(L);
    std::string message(kPrefix);
    if (!lua_isnoneornil(L, 1)) message += lua_isstring(L, 1) ? Get<std::string>(1) : CallToString(1);
    std::vector<FormatArg> values;
    for (int index = 2; index <= count; ++index) values.push_back(Value(L, index));
    FWDebugUtil::Write(type, message, values);
    return 0;
}

}  // namespace

int LuaToLogger::Log(lua_State* L) { return Write(L, LogType::Note); }
int LuaToLogger::LogNote(lua_State* L) { return Write(L, LogType::Note); }
int LuaToLogger::LogWarning(lua_State* L) { return Write(L, LogType::Warning); }
int LuaToLogger::LogError(lua_State* L) { return Write(L, LogType::Error); }

int LuaToLogger::LogPerf(lua_State* L) {
    const std::optional<std::string> label = lua_isstring(L, 1) ? std::optional(Get<std::string>(1)) : std::nullopt;
    const Orlin::TinyPerf perf(label);
    const LuaStackGuard guard(L);
    ReserveStack(L, LUA_MINSTACK);
    PushTraceback(L);
    lua_pushvalue(L, 2);
    LuaToAddonMgr::CallFunction(0, 0);
    return 0;
}

}  // namespace veldrane::GameMod
