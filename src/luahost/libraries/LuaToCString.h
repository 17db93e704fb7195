// The client's additions to Lua's table "string": functions on bytes (splitting, packing, merging, joining) and
// functions on text, which count in UTF-16 units.
#pragma once

#include <string_view>

struct lua_State;

namespace veldrane {

class LuaToCString {
public:
    static void Register(lua_State* L);

private:
    class StringMergeHelper;

    static constexpr size_t kMaxCount = 1'000'000'000;
    // Takes the leading digits off a format. None give 0, and too many kMaxCount.
    static size_t TakeCount(std::string_view& text);

    // LuaToCStringPack.cpp
    static int Pack(lua_State* L);
    static int Unpack(lua_State* L);
    // LuaToCStringMerge.cpp
    static int Merge(lua_State* L);
};

}  // namespace veldrane
