/*
 * Moves values between the stack of the current Lua state and client types, for the work that
 * needs no template. Readers branch on the Lua type, then fetch a plain value or ask Weak for the
 * client object behind the slot. The header's templates call in here, some with a `safe` flag that
 * decides how a bad value is reported.
 */
#include "luahost/binding/Converters.h"

#include "foundation/FWDebugUtil.h"
#include "luahost/binding/Arguments.h"
#include "platform/core/Text.h"

#include <fmt/format.h>

namespace veldrane::LuaRgsHelper {
namespace {

using Weak = LuaToAddonMgr::Weak;

// A decimal number, or member names separated by commas.
std::optional<int64_t> ParseEnum(std::string_view text, const EnumInfo& type) {
    // Numeric text is taken as it is, without a check that some member has that value.
    if (const std::optional<int> number = ParseNumber<int>(text)) return number;
    int64_t combined = 0;
    for (const std::string_view name : Split(text, ',')) {
        const std::optional<int64_t> member = type.Find(Trim(name));
        if (!member) return std::nullopt;
        // Names combine as bit flags: members worth 1 and 4 give 5, and a repeated name changes
        // nothing.
        combined |= *member;
    }
    return combined;
}

[[noreturn]] void FailCast(const ClientObject& object, const TypeInfo& type) {
    Fail("invalid cast from {} to {}", object.GetType().Name(), type.Name());
}

void PutHandle(const LuaReference& handle, std::string_view kind) {
    if (!handle) Fail("there is no Lua {} to push", kind);
    handle.Push(State());
}

struct Pusher {
    void operator()(std::monostate) const { PutNil(); }
    void operator()(const ClientObject& object) const { Weak::Push(object); }
    void operator()(const LuaFunction& function) const { function.Push(State()); }
    void operator()(const LuaTable& table) const { table.Push(State()); }
    // Takes the alternatives without an overload of their own, since an exact non-template match
    // is preferred.
    void operator()(const auto& value) const { Put(value); }
};

}  // namespace

// With `safe` set this returns, so a caller must have a fallback value to go on with.
void RgsError(bool safe, const std::string& message) {
    if (!safe) throw ScriptError(message);
    FWDebugUtil::LogError(message);
}

GameObject* GetGameObject(int index) {
    const ClientObject* object = Weak::GetObject(index);
    if (!object) return nullptr;
    if (GameObject* sceneObject = object->As<GameObject>()) return sceneObject;
    const Component* component = object->As<Component>();
    return component ? &component->GetGameObject() : nullptr;
}

Transform* GetTransform(int index) {
    const GameObject* object = GetGameObject(index);
    return object ? &object->GetTransform() : nullptr;
}

// Strings are copied, so the result outlives the stack slot. A type without a case, nil included,
// goes to Weak, and becomes an empty ClientObject if no object is found.
LuaValue GetVarObject(int index) {
    switch (lua_type(State(), index)) {
        case LUA_TBOOLEAN: return Get<bool>(index);
        case LUA_TNUMBER: return Get<double>(index);
        case LUA_TSTRING: return Get<std::string>(index);
        case LUA_TFUNCTION: return Get<LuaFunction>(index);
        default: break;
    }
    const ClientObject* object = Weak::GetObject(index);
    return object ? *object : ClientObject();
}

void PutVarObject(const LuaValue& value) { std::visit(Pusher(), value.Held()); }

LuaValue GetVarObject(int index, const TypeInfo& type) {
    return IsType(index, type) ? GetVarObject(index) : LuaValue();
}

// Tests the actual type because lua_isstring would also accept numbers. Any number passes, member
// or not.
bool IsEnum(int index, const EnumInfo& type) {
    const int kind = lua_type(State(), index);
    return kind == LUA_TNUMBER || (kind == LUA_TSTRING && ParseEnum(Get<std::string_view>(index), type));
}

std::optional<int64_t> GetEnum(int index, const EnumInfo& type) {
    const int kind = lua_type(State(), index);
    // Read as a 32-bit integer, so 2.9 gives 2.
    if (kind == LUA_TNUMBER) return Get<int>(index);
    if (kind != LUA_TSTRING) return std::nullopt;
    const auto text = Get<std::string_view>(index);
    const std::optional<int64_t> value = ParseEnum(text, type);
    if (!value) Fail("the enumeration has no member '{}'", text);
    return value;
}

// Text keeps all 64 bits, where a double is exact only up to 2^53. A signed -1 arrives here as
// 18446744073709551615, and ParseULong turns that back into the same bits.
void PutULong(uint64_t value) {
    const fmt::format_int digits(value);
    PushText(State(), {digits.data(), digits.size()});
}

uint64_t GetULong(int index) {
    switch (lua_type(State(), index)) {
        case LUA_TSTRING: return ParseULong(Get<std::string_view>(index));
        // The step through int64_t gives negative numbers a defined result: -1 becomes 2^64 - 1,
        // while converting a negative double straight to unsigned is undefined.
        case LUA_TNUMBER: return static_cast<uint64_t>(TruncateTo<int64_t>(Get<double>(index)));
        default: return 0;
    }
}

// For example, "1 234x5" gives 1234, and text without a leading digit gives 0.
uint64_t ParseULong(std::string_view text) {
    uint64_t value = 0;
    for (const char c : text) {
        if (c == ' ') continue;
        if (!IsDigit(c)) break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

int64_t converters::ReadEnum(int index, const EnumInfo& type, bool safe) {
    try {
        if (const std::optional<int64_t> value = GetEnum(index, type)) return *value;
        // GetEnum returned none, so the value is neither a number nor a string. Failing inside the
        // try lets the handler below treat this like an unknown name.
        Fail("a member of an enumeration expected, got {}", luaL_typename(State(), index));
    } catch (const ClientException& error) {
        if (!safe) throw;
        FWDebugUtil::LogError("ConverterE : {0}", ExceptionText(error));
        // The fallback is 0 even if the enumeration has no such member.
        return 0;
    }
}

// Null means that no object was found, which is no error here. For an object of another class,
// `safe` only selects which error is raised; Converter0::Check relies on that throw.
const ClientObject* converters::ReadObject(int index, const TypeInfo& type, bool safe) {
    const ClientObject* object = Weak::GetObject(index);
    if (!object || object->IsA(type)) return object;
    if (safe) FailCast(*object, type);
    // Always argument 1, whichever was read.
    BadArgument(1, Format("Converter0: {0} expected, got {1}", type.Name(), object->GetType().Name()));
}

bool Converter<TypeInfo>::Check(int index) {
    if (lua_type(State(), index) == LUA_TSTRING) return LuaToAddonMgr::GetType(*ToText(State(), index));
    const ClientObject* object = Weak::GetObject(index);
    return object && object->AsType();
}

// A string is looked up by name and a userdata must hold a type. Other Lua types, nil among them,
// give null without an error.
const TypeInfo* Converter<TypeInfo>::Read(int index, bool safe) {
    const TypeInfo* type = nullptr;
    if (lua_type(State(), index) == LUA_TSTRING) {
        const std::string_view name = *ToText(State(), index);
        type = LuaToAddonMgr::GetType(name);
        if (!type) RgsError(safe, "bad type name : " + std::string(name));
    } else if (lua_type(State(), index) == LUA_TUSERDATA) {
        const ClientObject* object = Weak::GetObject(index);
        type = object ? object->AsType() : nullptr;
        if (!type) RgsError(safe, object ? "need Type, got " + object->GetType().Name() : "null type");
    }
    return type;
}

void Converter<LuaFunction>::Put(const LuaFunction& function) { PutHandle(function, "function"); }

LuaFunction Converter<LuaFunction>::Read(int index, bool safe) {
    if (Check(index)) return {State(), index};
    // An absent argument is not nil to IsNil, so it is reported like a value of the wrong type.
    if (!IsNil(index)) RgsError(safe, "Converter : bad function");
    return {};
}

void Converter<LuaTable>::Put(const LuaTable& table) { PutHandle(table, "table"); }

}  // namespace veldrane::LuaRgsHelper
