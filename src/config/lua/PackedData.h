// The layout of the userdata that a config table is made of in Lua. Scripts can pass any userdata in place of one of
// these, so whoever reads one checks it against its size first.
#pragma once

#include "platform/luabridge/LuaStack.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace veldrane::packed {

enum class DataType : uint8_t {
    None = 0,
    Int1 = 1,
    Int2 = 2,
    Int4 = 3,
    Single = 4,
    String = 7,
    ArrayInt = 8,
    ArrayFloat = 9,
    ArrayString = 10,
};

// The bytes of one packed value; 0 for the kinds that are Lua values.
constexpr size_t WidthOf(DataType type) {
    switch (type) {
        case DataType::Int1: return 1;
        case DataType::Int2: return 2;
        case DataType::Int4:
        case DataType::Single: return 4;
        default: return 0;
    }
}
constexpr bool IsNumber(DataType type) { return WidthOf(type) > 0; }
constexpr bool IsInteger(DataType type) { return IsNumber(type) && type != DataType::Single; }
constexpr bool IsLuaValue(DataType type) { return type >= DataType::String && type <= DataType::ArrayString; }
// 0, 1 and 2 for the three kinds of array.
constexpr size_t ArraySlot(DataType type) {
    return static_cast<size_t>(type) - static_cast<size_t>(DataType::ArrayInt);
}

// Opens lines, arrays and multi-arrays. It tells them from the userdata of client objects.
inline constexpr int32_t kMarker = -1;

// A full column has a value for every line. A sparse one first lists the lines that have a value, in ascending order,
// and keeps values that are no numbers in its environment table.
struct MBColumn {
    // The integer kind of the line numbers; None in a full column.
    DataType index = DataType::None;
    DataType value = DataType::None;
    uint16_t padding = 0;
    int32_t count = 0;

    constexpr size_t ValuesOffset() const { return sizeof(MBColumn) + (WidthOf(index) * count + 3) / 4 * 4; }
    constexpr size_t Size() const { return ValuesOffset() + WidthOf(value) * count; }
};

// Its metatable is the columns table.
struct MBLuaLine {
    int32_t udata = kMarker;
    int32_t index = 0;
};

// The values follow.
struct MBArray {
    int32_t udata = kMarker;
    // A DataType.
    int32_t type = 0;
    int32_t count = 0;
};

// One line's values in the columns that share a name. Its environment is the columns table.
struct MBArrayMulti {
    int32_t udata = kMarker;
    int32_t index = 0;
    // Where the columns table has the header: a full column of the members' positions.
    int32_t column = 0;
};

template <class T>
T Read(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The start of a block; what a short block lacks reads as zero.
template <class T>
T Read(std::string_view bytes) {
    T value{};
    std::ranges::copy(bytes.substr(0, sizeof value), reinterpret_cast<char*>(&value));
    return value;
}

template <class T>
void Write(char* bytes, const T& value) {
    std::memcpy(bytes, &value, sizeof value);
}

// Pushes a userdata that starts with the header, and gives its bytes. What follows the header is zero.
template <class Header>
char* PushUserdata(lua_State* L, const Header& header, size_t size = sizeof(Header)) {
    char* const bytes = static_cast<char*>(lua_newuserdata(L, size));
    std::memset(bytes, 0, size);
    Write(bytes, header);
    return bytes;
}

// What all tables share, as references into the Lua registry. Registration fills it in.
struct SharedObjects {
    static inline int idColumnMetatable = LUA_NOREF;
    static inline int arrayMetatable = LUA_NOREF;
    static inline int arrayMultiMetatable = LUA_NOREF;
    static inline int emptyArrays[3] = {LUA_NOREF, LUA_NOREF, LUA_NOREF};

    // On the value at the stack top.
    static void SetMetatable(lua_State* L, int metatable) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
        lua_setmetatable(L, -2);
    }
};

// What an empty cell reads as.
inline void PushDefault(lua_State* L, DataType type) {
    if (IsNumber(type)) {
        lua_pushnumber(L, 0);
    } else if (type == DataType::String) {
        PushText(L, "");
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, SharedObjects::emptyArrays[ArraySlot(type)]);
    }
}

}  // namespace veldrane::packed
