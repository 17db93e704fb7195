// The client's additions to Lua's table "string": functions on bytes (splitting, packing, merging, joining) and
// functions on text, which count in UTF-16 units.
#pragma once

struct lua_State;

namespace veldrane {

class LuaToCString {
public:
    static void Register(lua_State* L);

private:
    // LuaToCStringPack.cpp
    static int Pack(lua_State* L);
    static int Unpack(lua_State* L);
    // LuaToCStringMerge.cpp
    static int Merge(lua_State* L);
};

}  // namespace veldrane
