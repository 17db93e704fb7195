// The scripts' module "Qgui": their UI frames by name, a stack of frame names, events sent from Lua, touches, points
// between the screen and the world, and snapshots of widgets. The frames themselves belong to K2UI2DParent.
#pragma once

#include "luahost/LuaRgsHelper.h"
#include "luahost/frames/LuaCSFrame.h"

namespace veldrane::Wdgt::ToLua {

class LuaToWdgt {
public:
    static constexpr std::string_view libName = LuaCSFrame::kFrameTable;

    static void Register(lua_State* L);

    // (object, path, [alpha], [isolate], [camera]) -> width, height: what the camera shows of the widgets under the
    // object, as a PNG file, or a JPEG one for a path that ends in "jpg".
    static int ScreenSnapshot(lua_State* L);

private:
    // A plain record for the scripts; it does nothing to frames.
    static inline std::vector<std::string> mFrameStack;

    static int PushFrameStack(lua_State* L);
    static int PopFrameStack(lua_State* L);
};

}  // namespace veldrane::Wdgt::ToLua
