// A value of any kind that can cross to Lua, for event arguments and untyped reads, and the two kinds of array that
// scripts index from 0 and measure with `Length`.
#pragma once

#include "platform/luabridge/ClientObject.h"
#include "platform/luabridge/LuaReference.h"

#include <variant>
#include <vector>

namespace veldrane {

// Converts from nearly anything. Every number is a Lua number, and an enumeration is its member's name.
class LuaValue {
public:
    using Variant =
        std::variant<std::monostate, bool, double, std::string, Vec2, Vec3, Color, ClientObject, LuaFunction, LuaTable>;

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    template <class Number>
        requires std::is_arithmetic_v<Number>
    LuaValue(Number number) : mValue(std::conditional_t<std::same_as<Number, bool>, bool, double>(number)) {}
    template <class E>
        requires std::is_enum_v<E>
    LuaValue(E member) : mValue(EnumOf<E>().Text(static_cast<int64_t>(member))) {}
    LuaValue(std::string text) : mValue(std::move(text)) {}
    LuaValue(std::string_view text) : mValue(std::string(text)) {}
    LuaValue(const char* text) : mValue(text ? Variant(std::string(text)) : Variant()) {}
    LuaValue(const Vec2& vector) : mValue(vector) {}
    LuaValue(const Vec3& vector) : mValue(vector) {}
    LuaValue(const Color& color) : mValue(color) {}
    LuaValue(LuaFunction function) : mValue(std::move(function)) {}
    LuaValue(LuaTable table) : mValue(std::move(table)) {}

    LuaValue(ClientObject object) : mValue(object ? Variant(std::move(object)) : Variant()) {}
    LuaValue(const Object* object) : LuaValue(ClientObject(object)) {}
    LuaValue(const Object& object) : LuaValue(&object) {}
    template <class T>
    LuaValue(const Ref<T>& object) : LuaValue(object.template As<Object>()) {}
    template <class T>
    LuaValue(const AssetRef<T>& object) : LuaValue(object.Weak()) {}
    template <SharedClass T>
    LuaValue(std::shared_ptr<T> object) : LuaValue(ClientObject(std::move(object))) {}

    bool IsNil() const { return std::holds_alternative<std::monostate>(mValue); }
    // Null when it holds something else.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&mValue);
    }
    const Variant& Held() const { return mValue; }

    // As the client writes values: "True", "0.5", an object's own text; empty for nil.
    std::string ToString() const;

private:
    Variant mValue;
};

struct ByteArray {
    static void Describe(Type<ByteArray>&) {}
    std::string bytes;
};

struct LuaArray {
    static void Describe(Type<LuaArray>&) {}
    std::vector<LuaValue> items;
};

// Vectors and colours are plain tables {x, y, z} and {r, g, b, a}.
void PushVector(lua_State* L, const Vec2& vector);
void PushVector(lua_State* L, const Vec3& vector);
void PushColor(lua_State* L, const Color& color);
// A table with the numbers x and y, or r, g and b.
bool IsVector(lua_State* L, int index);
bool IsColor(lua_State* L, int index);
// A missing part is 0, a missing alpha 1. A value that is no table throws.
Vec3 ToVector(lua_State* L, int index);
Color ToColor(lua_State* L, int index);

}  // namespace veldrane
