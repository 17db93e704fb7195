// The UI events that scripts bind Lua functions to, and the listener that keeps those functions for one object. The
// listener's slots call the functions; its map owns them by the handler name the script gave.
#pragma once

#include "luahost/binding/Calls.h"
#include "platform/widgets/controls/EventListener.h"

#include <unordered_map>

namespace veldrane {

enum class WdgtScriptHandler : uint8_t {
    OnClick,
    OnPointerDown,
    OnPointerUp,
    OnSelect,
    OnUpdateSelect,
    OnPointerEnter,
    OnPointerExit,
    OnDragStart,
    OnDrag,
    OnDragStop,
    OnDragDropStart,
    OnDragDropRelease,
    OnTooltip,
};
void Describe(EnumType<WdgtScriptHandler>& type);

class WdgtScriptListener final : public EventListener {
public:
    static void Describe(Type<WdgtScriptListener>& type);
    WdgtScriptListener() { callbackFunc.reserve(kExpectedHandlers); }

    // The object's listener, added when missing.
    static WdgtScriptListener& GetScript(GameObject& object) { return object.GetOrAddComponent<WdgtScriptListener>(); }

    // Replaces what the name held; none is stored too.
    void SetScriptFunc(const std::string& name, LuaFunction function) { callbackFunc[name] = std::move(function); }
    void ClearScriptFunc() { callbackFunc.clear(); }

    void OnDestroy() override;

    std::unordered_map<std::string, LuaFunction> callbackFunc;

private:
    static constexpr size_t kExpectedHandlers = 10;
};

}  // namespace veldrane
