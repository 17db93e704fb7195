// The scripts' HTTP: the class "HTTPRequest", which they meet as the argument of their callbacks, and the request
// functions of "Varnok", which queue through the game's request queue.
#pragma once

#include "app/net/HTTPWrapMgr.h"
#include "luahost/binding/Registration.h"
#include "platform/luabridge/LuaReference.h"

#include <array>

namespace veldrane::GameMod {

class LuaToHttpRequest {
public:
    // A request's two Lua callbacks, begin and finish. The queue holds it as the request's user data, so they are let
    // go with the request.
    struct RefWeaks {
        // None outside 0..1 and for an empty slot.
        const LuaFunction* Slot(int index) const;
        std::array<LuaFunction, 2> functions;
    };

    static const Orlin::HTTPWrapMgr::OnHTTPFunc OnHTTPBegin;
    static const Orlin::HTTPWrapMgr::OnHTTPFunc OnHTTPComplete;

    static void Register(lua_State* L);

    static int NetWWWRequest(lua_State* L);
    static int NetStopWWWRequest(lua_State* L);
    // Waits on the main thread until the answer or the time-out.
    static int NetGetPing(lua_State* L);
};

}  // namespace veldrane::GameMod
