/*
 * Moves vectors and colours between C++ and Lua as tables keyed by letter, and gives a LuaValue
 * its text. Both directions rest on small helpers that write or read one part at a time, straight
 * from the table. The tests for a vector or a colour ask for fewer parts than the conversions
 * read, so a table that passes its test may still have its last part filled in by default.
 */
#include "platform/luabridge/LuaValue.h"

#include "platform/core/Format.h"
#include "platform/luabridge/LuaStack.h"

namespace veldrane {
namespace {

constexpr std::string_view kAxes = "xyz";
constexpr std::string_view kChannels = "rgba";

// `keys` has one letter for each part.
void PushParts(lua_State* L, std::string_view keys, std::initializer_list<float> parts) {
    lua_createtable(L, 0, static_cast<int>(parts.size()));
    for (const float part : parts) {
        lua_pushnumber(L, part);
        // The table lies just below the number, hence -2. Letters are used up from the front, so a
        // Vec2 takes x and y of "xyz" and sets no z.
        RawSetField(L, -2, keys.substr(0, 1));
        keys.remove_prefix(1);
    }
}

std::optional<float> ReadPart(lua_State* L, int table, char key) {
    RawGetField(L, table, {&key, 1});
    // lua_isnumber also accepts a string that reads as a number, so "1.5" counts as 1.5.
    const auto part = lua_isnumber(L, -1) ? std::optional(static_cast<float>(lua_tonumber(L, -1))) : std::nullopt;
    lua_pop(L, 1);
    return part;
}

bool HasParts(lua_State* L, int index, std::string_view keys) {
    return lua_istable(L, index) && std::ranges::all_of(keys, [&](char key) { return !!ReadPart(L, index, key); });
}

void RequireTable(lua_State* L, int index, std::string_view what) {
    if (!lua_istable(L, index)) Fail("{} expected, got {}", what, luaL_typename(L, index));
}

struct TextOf {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const Vec2& v) const { return Format("({0}, {1})", v.x, v.y); }
    std::string operator()(const Vec3& v) const { return Format("({0}, {1}, {2})", v.x, v.y, v.z); }
    std::string operator()(const Color& c) const { return Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a); }
    std::string operator()(const LuaFunction&) const { return "function"; }
    std::string operator()(const LuaTable&) const { return "table"; }
    // Takes the kinds that have no overload above: bool, double, std::string and ClientObject.
    std::string operator()(const auto& value) const { return FormatValue(value); }
};

}  // namespace

std::string LuaValue::ToString() const { return std::visit(TextOf(), mValue); }

void PushVector(lua_State* L, const Vec2& vector) { PushParts(L, kAxes, {vector.x, vector.y}); }
void PushVector(lua_State* L, const Vec3& vector) { PushParts(L, kAxes, {vector.x, vector.y, vector.z}); }
void PushColor(lua_State* L, const Color& color) { PushParts(L, kChannels, {color.r, color.g, color.b, color.a}); }

// z is not asked for: {x=1, y=2} passes, and ToVector makes it (1, 2, 0).
bool IsVector(lua_State* L, int index) { return HasParts(L, index, "xy"); }
bool IsColor(lua_State* L, int index) { return HasParts(L, index, "rgb"); }

Vec3 ToVector(lua_State* L, int index) {
    RequireTable(L, index, "vector");
    const auto axis = [&](char key) { return ReadPart(L, index, key).value_or(0); };
    return {axis('x'), axis('y'), axis('z')};
}

Color ToColor(lua_State* L, int index) {
    RequireTable(L, index, "colour");
    const auto channel = [&](char key, float absent) { return ReadPart(L, index, key).value_or(absent); };
    return {channel('r', 0), channel('g', 0), channel('b', 0), channel('a', 1)};
}

}  // namespace veldrane
