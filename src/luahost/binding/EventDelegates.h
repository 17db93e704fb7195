// Lets a script listen to a widget event: its function becomes one entry of the widget's callback list, and the other
// entries are never touched.
#pragma once

#include "luahost/binding/Arguments.h"
#include "luahost/binding/Calls.h"
#include "platform/widgets/CallbackList.h"

namespace veldrane::LuaRgsHelper {

class LuaEventDelegate final : public Callback, public std::enable_shared_from_this<LuaEventDelegate> {
public:
    static void Describe(Type<LuaEventDelegate>&) {}

    void Invoke() override { luaDelegate.Invoke(); }

    ConvertionDelegateV<> luaDelegate;
};

// The list's Lua entry, which is added, without a function, when there is none.
LuaEventDelegate& EventDelegate_Get(CallbackList& list);
// Pushes that entry.
void EventDelegate_Put(CallbackList& list);
// For a property setter: a function becomes the entry's, and nil removes the entry.
void EventDelegate_Set(CallbackList& list);

// The getter and the setter of a property over a component's list: `ConvertionEventDelegate<Slider,
// &Slider::onChange>`.
template <class T, auto getter>
struct ConvertionEventDelegate {
    static int Get(lua_State*) {
        EventDelegate_Put(std::invoke(getter, Self<T>()));
        return 1;
    }
    static int Set(lua_State*) {
        EventDelegate_Set(std::invoke(getter, Self<T>()));
        return 0;
    }
};

}  // namespace veldrane::LuaRgsHelper
