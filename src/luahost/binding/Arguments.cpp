/*
 * Checks and converts the arguments of bound functions, which it reads from the stack of State().
 * Failures leave by exception: ScriptError for a wrong call by the script, Fail for a value that
 * the client cannot do without. Functions that answer a reference or a view rely on the argument
 * staying on the stack.
 */
#include "luahost/binding/Arguments.h"

#include "foundation/FWDebugUtil.h"

namespace veldrane::LuaRgsHelper {
namespace {

// An index beyond the last argument is allowed and reads "string expected, got no value".
[[noreturn]] void BadType(int index, std::string_view expected) {
    BadArgument(index, fmt::format("{} expected, got {}", expected, luaL_typename(State(), index)));
}

}  // namespace

void InvalidArguments(std::string_view method) {
    throw ScriptError("invalid arguments to method: " + std::string(method));
}

void InvalidSelf(std::string_view method) { throw ScriptError("invalid self to method: " + std::string(method)); }

void BadArgument(int index, std::string_view problem) {
    // Zeroed, so that name and namewhat are null and "?" is printed when there is no call
    // information.
    lua_Debug call{};
    if (lua_getstack(State(), 0, &call)) lua_getinfo(State(), "n", &call);
    const char* name = call.name ? call.name : "?";
    // A script that calls with a colon does not count self.
    if (call.namewhat && std::string_view(call.namewhat) == "method" && --index == 0) {
        throw ScriptError(fmt::format("calling '{}' on bad self ({})", name, problem));
    }
    throw ScriptError(fmt::format("bad argument #{} to '{}' ({})", index, name, problem));
}

void FailMissing(int index, std::string_view what) { Fail("argument {} gives no {}", index, what); }

std::string_view RequireString(int index) {
    const std::optional<std::string_view> text = ToText(State(), index);
    if (!text) FailMissing(index, "string");
    return *text;
}

std::string_view CheckString(int index) {
    const std::optional<std::string_view> text = ToText(State(), index);
    if (!text) BadType(index, "string");
    return *text;
}

LuaFunction RequireCallback(int index) {
    if (!IsType<LuaFunction>(index)) throw ScriptError("Lua callback type must be LuaFunction!");
    return Get<LuaFunction>(index);
}

std::string ArgumentText(int index) {
    if (lua_isnoneornil(State(), index)) BadType(index, "string");
    // A function is never converted: it is replaced by nil, which sends it to `tostring` along
    // with any value that GetVarObject gives as nil.
    const LuaValue value = lua_isfunction(State(), index) ? LuaValue() : GetVarObject(index);
    return value.IsNil() ? CallToString(index) : value.ToString();
}

std::string CallToString(int index) {
    lua_State* const L = State();
    // Has to come before the push. With a top of 3, -1 means 3, but after the push it would mean
    // `tostring` itself.
    index = AbsoluteIndex(L, index);
    RawGetField(L, LUA_GLOBALSINDEX, "tostring");
    lua_pushvalue(L, index);
    if (lua_pcall(L, 1, 1, 0) != 0) throw ScriptError(PopErrorText(L));
    // Copied before the pop, after which Lua may collect the string.
    std::string text = Get<std::string>(-1);
    lua_pop(L, 1);
    return text;
}

// Without an object the answer is null, but a named child that does not exist is a failure.
// Without a child argument the object itself is searched.
Component* GetChildComponent(GameObject* object, int childIndex, const TypeInfo& type) {
    if (!object) return nullptr;
    if (!IsArg(childIndex)) return object->GetComponent(type);
    const auto path = Get<std::string_view>(childIndex);
    if (path.empty()) FWDebugUtil::LogError("bad arg {0}, need child name.", childIndex);
    const Transform* child = object->GetTransform().Find(path);
    if (!child) Fail("{} has no child {}", object->Name(), path);
    return child->GetComponent(type);
}

}  // namespace veldrane::LuaRgsHelper
