/*
 * Decides whether CallEvent goes ahead: an id without a handler pushes nothing and gives false.
 */
#include "luahost/ticks/LuaGlobalEvent.h"

#include "luahost/binding/Calls.h"

namespace veldrane {

bool LuaGlobalEvent::CheckFn(int id) {
    const auto handler = m_luaHandlers.find(id);
    if (handler == m_luaHandlers.end()) return false;
    LuaRgsHelper::PCallCreate(LuaToAddonMgr::m_L, handler->second);
    return true;
}

}  // namespace veldrane
