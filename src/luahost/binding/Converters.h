// How values cross between the client and the host's current Lua state: `Get<T>(index)`, `Put(value)`,
// `IsType<T>(index)`.
//
//   T                                  Get gives                            Put pushes
//   bool                               Lua truth                            a boolean
//   integers up to 32 bits, reals      truncated and clamped; else 0        a number
//   64-bit integers (size_t too!)      from a number or digits              unsigned decimal text
//   std::string, std::string_view      a string or number; else empty       a string, zero bytes included
//   an enumeration                     from a number or name; else throws   the member's name
//   Vec2, Vec3, Color                  from a table; else throws            a table
//   GameObject, Transform, components  T* of the userdata's scene object    a weak userdata, nil for none
//   other engine classes               T*; another class is an error        the same (T&, T*, Ref or AssetRef)
//   other described classes, ByteArray std::shared_ptr<T>                   a userdata that keeps it alive
//   TypeInfo                           const TypeInfo*, also by name        a type userdata
//   LuaFunction                        none for nil; else must be one       the function
//   LuaTable, LuaRgsTableX             none for anything but a table        the table
//   LuaValue                           whatever is there, tables aside      whatever it holds
//   std::optional<T>                   none unless IsType<T>                nil for none
//   std::vector<T>, std::span<T>       -                                    an array indexed from 0
#pragma once

#include "luahost/objects/Weak.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace veldrane::LuaRgsHelper {

// The host's current state.
inline lua_State* State() { return LuaToAddonMgr::m_L; }

// Each has Put, Get and Check. It may add SafeGet, where Get can raise, and Matches, where Check can throw.
template <class T>
struct Converter;
template <class T>
using ConvertionX = Converter<std::remove_cv_t<std::decay_t<T>>>;

template <class T>
auto Get(int index) {
    return ConvertionX<T>::Get(index);
}

// For the results of calls, where a script's error is logged instead of raised.
template <class T>
auto SafeGet(int index) {
    if constexpr (requires { ConvertionX<T>::SafeGet(index); }) {
        return ConvertionX<T>::SafeGet(index);
    } else {
        return Get<T>(index);
    }
}

// Answers how many values it pushed, so that a bound function can `return Put(x, y, z);`.
template <class... Ts>
int Put(const Ts&... values) {
    (ConvertionX<const Ts>::Put(values), ...);
    return sizeof...(Ts);
}

inline int PutNil() {
    lua_pushnil(State());
    return 1;
}

// An object of another class than T throws instead of answering false.
template <class T>
bool IsType(int index) {
    return ConvertionX<T>::Check(index);
}

// Present, even if nil.
inline bool IsArg(int index) { return lua_type(State(), index) != LUA_TNONE; }
// Nil, and not merely absent.
inline bool IsNil(int index) { return lua_type(State(), index) == LUA_TNIL; }
inline bool IsTable(int index) { return lua_type(State(), index) == LUA_TTABLE; }

// Raises the message as a ScriptError, or logs it when `safe`.
void RgsError(bool safe, const std::string& message);

// ---- Scene objects. A scene object and its components stand for each other; anything else, or a dead one, is null.

GameObject* GetGameObject(int index);
Transform* GetTransform(int index);
// `type` must be that of a component.
inline Component* GetComponent(int index, const TypeInfo& type) {
    const ClientObject* object = LuaToAddonMgr::Weak::GetObject(index);
    if (object && object->GetType().IsA(type)) return static_cast<Component*>(object->Engine());
    const GameObject* owner = GetGameObject(index);
    return owner ? owner->GetComponent(type) : nullptr;
}
template <class T>
T* GetComponent(int index) {
    return static_cast<T*>(GetComponent(index, TypeOf<T>()));
}

// ---- Untyped values, and types known only at run time.

LuaValue GetVarObject(int index);
void PutVarObject(const LuaValue& value);
// The object there when it is of that type, else nil.
LuaValue GetVarObject(int index, const TypeInfo& type);
inline bool IsType(int index, const TypeInfo& type) {
    const ClientObject* object = LuaToAddonMgr::Weak::GetObject(index);
    return object && object->GetType().IsA(type);
}

bool IsEnum(int index, const EnumInfo& type);
// None for what is neither a number nor a string; throws for a text that is no member, number or list of members.
std::optional<int64_t> GetEnum(int index, const EnumInfo& type);

void PutULong(uint64_t value);
uint64_t GetULong(int index);
// Skips spaces anywhere, stops at the first other byte that is no digit, and wraps.
uint64_t ParseULong(std::string_view text);

// A negative number gives its 32 bits of two's complement.
constexpr uint32_t ToUnsigned(double number) {
    return number < 0 ? static_cast<uint32_t>(TruncateTo<int32_t>(number)) : TruncateTo<uint32_t>(number);
}

// ---- The converters, and the parts of them that need not be templates.

namespace converters {
int64_t ReadEnum(int index, const EnumInfo& type, bool safe);
const ClientObject* ReadObject(int index, const TypeInfo& type, bool safe);
}  // namespace converters

template <>
struct Converter<bool> {
    static void Put(bool value) { lua_pushboolean(State(), value); }
    static bool Get(int index) { return lua_toboolean(State(), index); }
    static bool Check(int index) { return lua_type(State(), index) == LUA_TBOOLEAN; }
};

template <class T>
    requires std::floating_point<T> || (std::integral<T> && sizeof(T) <= sizeof(int32_t))
struct Converter<T> {
    static void Put(T value) { lua_pushnumber(State(), value); }
    static T Get(int index) {
        const double number = lua_tonumber(State(), index);
        if constexpr (std::floating_point<T>) return static_cast<T>(number);
        return static_cast<T>(std::is_signed_v<T> ? TruncateTo<int32_t>(number) : int64_t{ToUnsigned(number)});
    }
    static bool Check(int index) { return lua_isnumber(State(), index); }
};

template <class T>
    requires std::integral<T> && (sizeof(T) == sizeof(int64_t))
struct Converter<T> {
    static void Put(T value) { PutULong(static_cast<uint64_t>(value)); }
    static T Get(int index) { return static_cast<T>(GetULong(index)); }
    static bool Check(int index) { return lua_isstring(State(), index); }
};

// A view is good for as long as the string stays on the stack.
template <class T>
    requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Converter<T> {
    static void Put(std::string_view text) { PushText(State(), text); }
    static T Get(int index) { return T(ToText(State(), index).value_or("")); }
    static bool Check(int index) { return lua_isstring(State(), index); }
};

template <>
struct Converter<const char*> {
    static void Put(const char* text) { lua_pushstring(State(), text); }
};

template <>
struct Converter<std::nullptr_t> {
    static void Put(std::nullptr_t) { PutNil(); }
};

template <class E>
struct ConverterE {
    static void Put(E value) { PushText(State(), EnumOf<E>().Text(static_cast<int64_t>(value))); }
    static E Get(int index) { return static_cast<E>(converters::ReadEnum(index, EnumOf<E>(), false)); }
    static E SafeGet(int index) { return static_cast<E>(converters::ReadEnum(index, EnumOf<E>(), true)); }
    static bool Check(int index) { return IsEnum(index, EnumOf<E>()); }
};
template <class E>
    requires std::is_enum_v<E>
struct Converter<E> : ConverterE<E> {};

template <int N>
struct Converter<glm::vec<N, float>> {
    static void Put(const glm::vec<N, float>& vector) { PushVector(State(), vector); }
    static glm::vec<N, float> Get(int index) { return glm::vec<N, float>(ToVector(State(), index)); }
    static bool Check(int index) { return IsVector(State(), index); }
};

template <>
struct Converter<Color> {
    static void Put(const Color& color) { PushColor(State(), color); }
    static Color Get(int index) { return ToColor(State(), index); }
    static bool Check(int index) { return IsColor(State(), index); }
};

// Any class that has a description.
template <class T>
struct Converter0 {
    static void Put(const ClientObject& object) { LuaToAddonMgr::Weak::Push(object); }
    static void Put(const T& object) {
        if constexpr (EngineClass<T>) {
            Put(ClientObject(&object));
        } else {
            Put(ClientObject(std::make_shared<T>(object)));
        }
    }
    static auto Get(int index) { return Cast(converters::ReadObject(index, TypeOf<T>(), false)); }
    static auto SafeGet(int index) { return Cast(converters::ReadObject(index, TypeOf<T>(), true)); }
    // The read is there to throw for an object of another class.
    static bool Check(int index) { return Matches(index) || SafeGet(index); }
    static bool Matches(int index) { return IsType(index, TypeOf<T>()); }

private:
    static auto Cast(const ClientObject* object) { return object ? object->As<T>() : nullptr; }
};

template <class T>
struct Converter_Component : Converter0<T> {
    static T* Get(int index) { return GetComponent<T>(index); }
    static T* SafeGet(int index) { return Get(index); }
};

template <class T>
    requires EngineClass<T> || SharedClass<T>
struct Converter<T> : std::conditional_t<std::derived_from<T, Component>, Converter_Component<T>, Converter0<T>> {};

template <>
struct Converter<GameObject> : Converter0<GameObject> {
    static GameObject* Get(int index) { return GetGameObject(index); }
    static GameObject* SafeGet(int index) { return Get(index); }
};

template <class T>
struct Converter<T*> : ConvertionX<T> {
    static void Put(const T* object) {
        if (object) return ConvertionX<T>::Put(*object);
        PutNil();
    }
};

template <class T>
struct Converter<Ref<T>> : Converter<T> {
    static void Put(const Ref<T>& object) { LuaToAddonMgr::Weak::Push(object.Get()); }
};

template <class T>
struct Converter<AssetRef<T>> : Converter<T> {
    static void Put(const AssetRef<T>& object) { LuaToAddonMgr::Weak::Push(object.Get()); }
};

template <class T>
struct Converter<std::shared_ptr<T>> : Converter<T> {};

template <>
struct Converter<TypeInfo> {
    static void Put(const TypeInfo& type) { LuaToAddonMgr::Weak::Push(ClientObject::OfType(type)); }
    static const TypeInfo* Get(int index) { return Read(index, false); }
    static const TypeInfo* SafeGet(int index) { return Read(index, true); }
    static bool Check(int index);

private:
    static const TypeInfo* Read(int index, bool safe);
};

// Putting none throws.
template <>
struct Converter<LuaFunction> {
    static void Put(const LuaFunction& function);
    static LuaFunction Get(int index) { return Read(index, false); }
    static LuaFunction SafeGet(int index) { return Read(index, true); }
    static bool Check(int index) { return lua_type(State(), index) == LUA_TFUNCTION; }

private:
    static LuaFunction Read(int index, bool safe);
};

template <>
struct Converter<LuaTable> {
    static void Put(const LuaTable& table);
    static LuaTable Get(int index) { return IsTable(index) ? LuaTable(State(), index) : LuaTable(); }
    static bool Check(int index) { return IsTable(index); }
};

template <>
struct Converter<LuaValue> {
    static void Put(const LuaValue& value) { PutVarObject(value); }
    static LuaValue Get(int index) { return GetVarObject(index); }
    static bool Check(int index) { return IsArg(index); }
};

// `Get<std::optional<float>>(4).value_or(z)` reads an optional argument.
template <class T>
struct Converter<std::optional<T>> {
    static void Put(const std::optional<T>& value) { value ? LuaRgsHelper::Put(*value) : PutNil(); }
    static std::optional<T> Get(int index) {
        return IsType<T>(index) ? std::optional<T>(LuaRgsHelper::Get<T>(index)) : std::nullopt;
    }
    static bool Check(int) { return true; }
};

template <class Range>
struct ArrayConverter {
    static void Put(const Range& items) {
        LuaToAddonMgr::Weak::Push(std::make_shared<LuaArray>(std::vector<LuaValue>(items.begin(), items.end())));
    }
};
template <class T>
struct Converter<std::vector<T>> : ArrayConverter<std::vector<T>> {};
template <class T, size_t N>
struct Converter<std::array<T, N>> : ArrayConverter<std::array<T, N>> {};
template <class T, size_t N>
struct Converter<std::span<T, N>> : ArrayConverter<std::span<T, N>> {};

}  // namespace veldrane::LuaRgsHelper
