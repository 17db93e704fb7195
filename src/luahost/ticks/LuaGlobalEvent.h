// Lua handlers by number, apart from the frames' event bus.
#pragma once

#include "luahost/binding/Converters.h"

namespace veldrane {

class LuaGlobalEvent {
public:
    static inline std::unordered_map<int, LuaFunction> m_luaHandlers;

    // When the id has a handler, pushes the traceback handler and that function.
    static bool CheckFn(int id);
    template <class... Args>
    static void CallEvent(int id, const Args&... args) {
        if (!LuaToAddonMgr::m_L) return;
        const auto guard = LuaToAddonMgr::MakeGuard();
        if (CheckFn(id)) LuaToAddonMgr::CallFunction(LuaRgsHelper::Put(args...), 0);
    }
    static void Unload() { m_luaHandlers.clear(); }
};

}  // namespace veldrane
