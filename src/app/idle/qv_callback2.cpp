#include "app/idle/qv_callback2.h"

#include "app/idle/msger.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/frames/K2UI2DParent.h"

#include <algorithm>

namespace veldrane {
namespace {

using Status = msger::STATUS;

constexpr size_t kInitialCallbacks = 10;
constexpr int kCallArguments = 4;

constexpr std::pair<Status, std::string_view> kStatusEvents[] = {
    {Status::STATUS_GATE_CON_ING, "STATUS_GATE_CON_ING"},       {Status::STATUS_GATE_CON_OK, "STATUS_GATE_CON_OK"},
    {Status::STATUS_GATE_CON_FAILED, "STATUS_GATE_CON_FAILED"}, {Status::STATUS_GATE_DROPPED, "STATUS_GATE_DROPPED"},
    {Status::STATUS_HOME_CON_ING, "STATUS_HOME_CON_ING"},       {Status::STATUS_HOME_CON_OK, "STATUS_HOME_CON_OK"},
    {Status::STATUS_HOME_CON_FAILED, "STATUS_HOME_CON_FAILED"}, {Status::STATUS_HOME_DROPPED, "STATUS_HOME_DROPPED"},
    {Status::STATUS_ROOM_WORKING, "STATUS_ROOM_WORKING"},       {Status::STATUS_ROOM_FAILED, "STATUS_ROOM_FAILED"},
    {Status::STATUS_ROOM_DROPPED, "STATUS_ROOM_DROPPED"},
};

}  // namespace

qv_callback2::qv_callback2() { callBackMapLua.reserve(kInitialCallbacks); }

uint32_t qv_callback2::MakeEventName(int cmdType, int cmd) {
    return static_cast<uint32_t>(cmdType) << 16 | static_cast<uint32_t>(cmd);
}

void qv_callback2::SetOnCallBack(int cmdType, int cmd, int index, std::string_view name) {
    lua_State* L = LuaRgsHelper::State();
    if (!L || lua_type(L, index) != LUA_TFUNCTION) throw ScriptError("qv_callback : bad callback function type");
    if (name.empty()) throw ScriptError("qv_callback : bad callback function name");
    LuaFunction function(L, index);
    const auto [entry, added] = callBackMapLua.try_emplace(MakeEventName(cmdType, cmd));
    if (added) {
        entry->second = {std::move(function), std::string(name)};
    } else if (entry->second.m_name == name) {
        entry->second.m_ref = std::move(function);
    }
}

void qv_callback2::RemoveCallBack(int cmdType, int cmd, int, std::string_view name) {
    const auto entry = callBackMapLua.find(MakeEventName(cmdType, cmd));
    if (entry != callBackMapLua.end() && entry->second.m_name == name) callBackMapLua.erase(entry);
}

void qv_callback2::InvokeCallBack(int cmdType, int cmd, int param, std::span<const uint8_t> data) {
    const auto entry = callBackMapLua.find(MakeEventName(cmdType, cmd));
    lua_State* L = LuaRgsHelper::State();
    if (entry == callBackMapLua.end() || !entry->second.m_ref || !L) return;
    // A copy: the callback may remove itself.
    const LuaFunction function = entry->second.m_ref;
    const LuaStackGuard guard(L);
    PushTraceback(L);
    function.Push(L);
    for (const int number : {cmdType, cmd, param}) lua_pushinteger(L, number);
    if (data.empty()) {
        lua_pushnil(L);
    } else {
        lua_pushlstring(L, reinterpret_cast<const char*>(data.data()), data.size());
    }
    LuaToAddonMgr::CallFunction(kCallArguments, 0);
}

void qv_callback2::ClearLuaCallback() {
    for (auto& [key, callback] : callBackMapLua) callback.m_ref.Dispose();
    callBackMapLua.clear();
}

void qv_callback2::InvokeSignalS(int msg, std::string_view) {
    const auto event =
        std::ranges::find(kStatusEvents, static_cast<Status>(msg), &std::pair<Status, std::string_view>::first);
    if (event != std::end(kStatusEvents)) K2UI2DParent::CallOnEvent(event->second);
}

}  // namespace veldrane
