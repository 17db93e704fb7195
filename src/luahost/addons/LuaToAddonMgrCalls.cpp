// The Lua host's calls of addon functions by name.
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "luahost/binding/Converters.h"

namespace veldrane {
namespace {

// What CallCheck leaves on the stack: the traceback handler and the function.
constexpr int kPrepared = 2;
constexpr int kMaxTracebackLines = 9;

// On true the module table has been pushed, on false nothing has. The LUA_MINSTACK slots reserved
// here also serve the name, the handler and a self that the callers push afterwards.
bool PushModuleOf(const LuaAddon& addon) {
    lua_State* const L = LuaToAddonMgr::m_L;
    if (!L || !addon.HasModule() || !lua_checkstack(L, LUA_MINSTACK)) return false;
    lua_rawgeti(L, LUA_REGISTRYINDEX, addon.m_Ref_Module);
    return true;
}

}  // namespace

// Expects the module table with the key on top of it, and uses up both. The raw lookup puts the
// value in the key's place; the handler then takes the table's slot, which leaves handler,
// function. When the value is no function, both slots are popped and the stack is as it was before
// the table.
bool LuaToAddonMgr::CallCheck() {
    lua_rawget(m_L, -2);
    if (!lua_isfunction(m_L, -1)) {
        lua_pop(m_L, 2);
        return false;
    }
    PushTraceback(m_L);
    lua_replace(m_L, -3);
    return true;
}

bool LuaToAddonMgr::CallCheck(const AddonStruct& addon, int nameRef) {
    if (!PushModuleOf(addon)) return false;
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, nameRef);
    return CallCheck();
}

// A failed lookup is logged here, unlike in the overload by reference, which treats a missing
// function as normal. An addon without a module table gives false without a log.
bool LuaToAddonMgr::CallCheck(const AddonStruct& addon, std::string_view function) {
    if (!PushModuleOf(addon)) return false;
    PushText(m_L, function);
    if (CallCheck()) return true;
    FWDebugUtil::LogError("Call check : bad function {0} in module {1}", function, addon.m_Name);
    return false;
}

// GetModule runs the addon's files if this is the first request for it, so a mere check can
// execute scripts.
bool LuaToAddonMgr::CallCheck(std::string_view module, std::string_view function) {
    if (!m_L) return false;
    if (const AddonPtr addon = GetModule(m_L, module)) return CallCheck(*addon, function);
    FWDebugUtil::LogError("Call check : failed get module {0}", module);
    return false;
}

int LuaToAddonMgr::ReadyCall(std::span<const LuaValue> arguments) {
    const int count = static_cast<int>(arguments.size());
    ReserveStack(m_L, count + LUA_MINSTACK);
    for (const LuaValue& argument : arguments) LuaRgsHelper::PutVarObject(argument);
    return count;
}

// Expects handler, function and arguments on top, in that order. With a top of 7 and 3 arguments,
// base is 2, the handler sits at 3, the function at 4 and the arguments at 5 to 7. On success the
// handler is taken out from under the results, which then start at 3; on failure the top is back
// at 2 and no results are left.
bool LuaToAddonMgr::CallFunction(int argumentCount, int resultCount) {
    const int base = lua_gettop(m_L) - argumentCount - kPrepared;
    const int handler = base + 1;
    if (lua_pcall(m_L, argumentCount, resultCount, handler) == 0) {
        lua_remove(m_L, handler);
        return true;
    }
    const std::string error = PopErrorText(m_L);
    lua_settop(m_L, base);
    FWDebugUtil::LogError("failed call lua function : {0}", error);
    return false;
}

bool LuaToAddonMgr::CallFunction(std::span<const LuaValue> arguments, int resultCount, int pushedBefore) {
    // Measured before ReadyCall pushes anything: if converting an argument throws halfway, the top
    // can still be set back below the handler, whatever number of arguments had been pushed.
    const int base = lua_gettop(m_L) - pushedBefore - kPrepared;
    try {
        return CallFunction(pushedBefore + ReadyCall(arguments), resultCount);
    } catch (const std::exception& error) {
        const std::string traceback = GetTraceback();
        lua_settop(m_L, base);
        FWDebugUtil::LogError("failed call lua function with exception : {0}\ntraceback :\n{1}", ExceptionText(error),
                              traceback);
        return false;
    }
}

void LuaToAddonMgr::Call(std::string_view module, std::string_view function, std::span<const LuaValue> arguments) {
    if (CallCheck(module, function)) CallFunction(arguments, 0);
}

void LuaToAddonMgr::CallModuleFunction(const AddonStruct& addon, int selfRef, int nameRef,
                                       std::span<const LuaValue> arguments) {
    if (!CallCheck(addon, nameRef)) return;
    // Self goes directly above the function and so becomes its first argument. The 1 passed below
    // counts it, so two further arguments make a call with three.
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, selfRef);
    CallFunction(arguments, 0, 1);
}

void LuaAddon::Call(int nameRef, std::span<const LuaValue> arguments) const {
    if (LuaToAddonMgr::CallCheck(*this, nameRef)) LuaToAddonMgr::CallFunction(arguments, 0);
}

std::string LuaToAddonMgr::GetTraceback() {
    std::string text;
    MakeTraceback(text);
    return text;
}

// Appends to the text without clearing it, and answers the source of the innermost frame that was
// printed, or nothing when none was.
std::optional<std::string> LuaToAddonMgr::MakeTraceback(std::string& text) {
    std::optional<std::string> firstSource;
    lua_Debug call;
    for (int level = 0, lines = 0; m_L && lines < kMaxTracebackLines && lua_getstack(m_L, level, &call); ++level) {
        lua_getinfo(m_L, "nSl", &call);
        // C functions have no current line and report -1. They are skipped before the count, so
        // they use up none of the permitted lines.
        if (call.currentline <= 0) continue;
        if (lines++ == 0) {
            firstSource = call.source;
        } else {
            text += '\n';
        }
        text +=
            Format("    {0}({1}) : {2} {3} {4}", call.source, call.currentline, call.name, call.namewhat, call.what);
    }
    return firstSource;
}

}  // namespace veldrane
