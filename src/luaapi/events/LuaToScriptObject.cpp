/*
 * Connects Lua functions to an object's UI events by handler name, and disconnects them again.
 * SetScript parses the name and sends the function to the object's WdgtScriptListener or, for the
 * two drag-and-drop names, to its DragDropItem, adding the component when needed. RemoveScript
 * empties the same slots but never adds a component. A listener binding exists twice, as the slot
 * that is called and as the map entry that owns the function, so both places have to change
 * together.
 */
#include "luaapi/events/LuaToScriptObject.h"

#include "luaapi/events/WdgtScriptListener.h"
#include "platform/widgets/WidgetTools.h"
#include "ui/dragdrop/DragDropItem.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using Handler = WdgtScriptHandler;

// Exactly a member's name: no other case, no number.
Handler ParseHandler(const std::string& name) {
    const std::optional<int64_t> value = EnumOf<Handler>().Find(name);
    if (!value) Fail("{} is no UI handler", name);
    return static_cast<Handler>(*value);
}

// Handles the seven names that SetScript sends here; the default is for the rest of the enum. A
// slot's name can differ from the script's, as OnDragStop fills onDragEnd. The types given to
// MakeDelegateV are the arguments that the event passes on, so they have to match the slot: onDrag
// gives the object and a Vec2.
void BindListener(GameObject& object, Handler handler, const std::string& name, const LuaFunction& function) {
    WdgtScriptListener& listener = WdgtScriptListener::GetScript(object);
    listener.SetScriptFunc(name, function);
    switch (handler) {
        case Handler::OnClick: listener.onClick = MakeDelegateV<GameObject&>(function); break;
        case Handler::OnPointerDown: listener.onPress = MakeDelegateV<GameObject&, bool>(function); break;
        case Handler::OnSelect: listener.onSelect = MakeDelegateV<GameObject&, bool>(function); break;
        case Handler::OnDragStart: listener.onDragStart = MakeDelegateV<GameObject&>(function); break;
        case Handler::OnDrag: listener.onDrag = MakeDelegateV<GameObject&, Vec2>(function); break;
        case Handler::OnDragStop: listener.onDragEnd = MakeDelegateV<GameObject&>(function); break;
        case Handler::OnTooltip: listener.onTooltip = MakeDelegateV<GameObject&, bool>(function); break;
        default: break;
    }
}

// The item keeps its functions in its two slots, so emptying a slot lets go of the function.
void BindItem(GameObject& object, Handler handler, const LuaFunction& function) {
    DragDropItem& item = DragDropItem::GetScript(object);
    // Only the two drag-and-drop names reach this point, so the other branch is the release, which
    // passes a second object.
    if (handler == Handler::OnDragDropStart) {
        item.onDragDropStart = MakeDelegateV<GameObject&>(function);
    } else {
        item.onDragDropRelease = MakeDelegateV<GameObject&, GameObject&>(function);
    }
}

}  // namespace

int LuaToScriptObject::SetScript(lua_State* L) {
    luaL_argcheck(L, 3, "Usage: SetScript(\"type\", function)");
    GameObject* const object = GetGameObject(1);
    if (!object) InvalidSelf("LuaToScriptObject:SetScript");
    const LuaFunction function = RequireCallback(3);
    const std::string name = Get<std::string>(2);
    const Handler handler = ParseHandler(name);
    // Lists every enumerator and has no default, so that a compiler which warns about unhandled
    // ones points here when the enum grows.
    switch (handler) {
        case Handler::OnClick:
        case Handler::OnPointerDown:
        case Handler::OnSelect:
        case Handler::OnDragStart:
        case Handler::OnDrag:
        case Handler::OnDragStop:
        case Handler::OnTooltip: BindListener(*object, handler, name, function); break;
        case Handler::OnDragDropStart:
        case Handler::OnDragDropRelease: BindItem(*object, handler, function); break;
        // Accepted, and nothing binds them: the function goes with this call.
        case Handler::OnPointerUp:
        case Handler::OnUpdateSelect:
        case Handler::OnPointerEnter:
        case Handler::OnPointerExit: break;
    }
    return 0;
}

int LuaToScriptObject::RemoveScript(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: RemoveScript(\"type\")");
    GameObject* const object = GetGameObject(1);
    if (!object) InvalidSelf("LuaToScriptObject:RemoveScript");
    const std::string name(CheckString(2));
    const Handler handler = ParseHandler(name);

    // An object without the component had nothing bound there, so it is left without one. The
    // drag-and-drop names go on to the switch below, where the default ends the call.
    if (auto* item = object->GetComponent<DragDropItem>()) {
        if (handler == Handler::OnDragDropStart) item->onDragDropStart = nullptr;
        if (handler == Handler::OnDragDropRelease) item->onDragDropRelease = nullptr;
    }
    auto* const listener = object->GetComponent<WdgtScriptListener>();
    if (!listener) return 0;
    switch (handler) {
        case Handler::OnClick: listener->onClick = nullptr; break;
        case Handler::OnPointerDown: listener->onPress = nullptr; break;
        case Handler::OnSelect: listener->onSelect = nullptr; break;
        case Handler::OnDragStart: listener->onDragStart = nullptr; break;
        case Handler::OnDrag: listener->onDrag = nullptr; break;
        case Handler::OnDragStop: listener->onDragEnd = nullptr; break;
        case Handler::OnTooltip: listener->onTooltip = nullptr; break;
        // Names without a listener slot leave before the map is touched, so removing OnPointerUp
        // adds no entry to it.
        default: return 0;
    }
    // Puts an empty function in place of the old one, which releases it; the name stays as a key.
    // The slot was emptied first, so it never refers to a function that the map has let go.
    listener->SetScriptFunc(name, {});
    return 0;
}

int LuaToScriptObject::GetScript(lua_State* L) {
    // Only the argument count is checked. No value is returned, which a script reads as nil on
    // assignment.
    luaL_argcheck(L, 2, "Usage: GetScript(\"type\")");
    return 0;
}

int LuaToScriptObject::MarkParentAsChanged(lua_State*) {
    if (!CheckTypes<GameObject>(1)) InvalidArguments("GameObject:MarkAsChanged");
    WidgetTools::MarkParentAsChanged(*GetGameObject(1));
    return 0;
}

}  // namespace veldrane
