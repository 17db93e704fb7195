/*
 * Gives the UI handler enum its text names and lets a listener release its Lua functions when it
 * is destroyed.
 */
#include "luaapi/events/WdgtScriptListener.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtScriptListener> kWdgtScriptListenerType;

}  // namespace

// The texts are what scripts pass to SetScript and RemoveScript, so changing one breaks the
// scripts that use it. An enumerator without an entry here cannot be found by name.
void Describe(EnumType<WdgtScriptHandler>& type) {
    type.Value("OnClick", WdgtScriptHandler::OnClick)
        .Value("OnPointerDown", WdgtScriptHandler::OnPointerDown)
        .Value("OnPointerUp", WdgtScriptHandler::OnPointerUp)
        .Value("OnSelect", WdgtScriptHandler::OnSelect)
        .Value("OnUpdateSelect", WdgtScriptHandler::OnUpdateSelect)
        .Value("OnPointerEnter", WdgtScriptHandler::OnPointerEnter)
        .Value("OnPointerExit", WdgtScriptHandler::OnPointerExit)
        .Value("OnDragStart", WdgtScriptHandler::OnDragStart)
        .Value("OnDrag", WdgtScriptHandler::OnDrag)
        .Value("OnDragStop", WdgtScriptHandler::OnDragStop)
        .Value("OnDragDropStart", WdgtScriptHandler::OnDragDropStart)
        .Value("OnDragDropRelease", WdgtScriptHandler::OnDragDropRelease)
        .Value("OnTooltip", WdgtScriptHandler::OnTooltip);
}

// Bindings are made by Lua functions, so a copy of the object has none of its own.
void WdgtScriptListener::Describe(Type<WdgtScriptListener>& type) { type.Base<EventListener>(); }

// Empties the slots before the map, because the map owns the functions that the slots call. Slots
// that SetScript never fills, such as onKey and onScroll, are emptied too, whoever set them.
void WdgtScriptListener::OnDestroy() {
    onClick = onDoubleClick = onDragStart = onDragOver = onDragOut = onDragEnd = nullptr;
    onHover = onPress = onSelect = onTooltip = nullptr;
    onScroll = nullptr;
    onDrag = nullptr;
    onDrop = nullptr;
    onKey = nullptr;
    ClearScriptFunc();
}

}  // namespace veldrane
