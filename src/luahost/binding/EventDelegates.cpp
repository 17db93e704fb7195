/*
 * Finds, adds or removes the Lua entry in a widget's callback list, looking for an existing one
 * before adding.
 */
#include "luahost/binding/EventDelegates.h"

#include "luahost/binding/Registration.h"

namespace veldrane::LuaRgsHelper {

LuaEventDelegate& EventDelegate_Get(CallbackList& list) {
    if (LuaEventDelegate* entry = list.Find<LuaEventDelegate>()) return *entry;
    return static_cast<LuaEventDelegate&>(list.Add(std::make_shared<LuaEventDelegate>()));
}

void EventDelegate_Put(CallbackList& list) { Put(EventDelegate_Get(list).shared_from_this()); }

void EventDelegate_Set(CallbackList& list) {
    // Anything but a function or nil throws here, before the list changes. Setting a second
    // function replaces the first within the same entry.
    if (LuaFunction function = Get<LuaFunction>(kPropertyValue)) {
        EventDelegate_Get(list).luaDelegate.m_function = std::move(function);
    } else if (const LuaEventDelegate* entry = list.Find<LuaEventDelegate>()) {
        list.Remove(*entry);
    }
}

}  // namespace veldrane::LuaRgsHelper
