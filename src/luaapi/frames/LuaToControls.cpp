/*
 * Offers three widget classes to scripts: InputField, Toggle under the name "CheckButton", and
 * Slider. Each Register lists its methods and properties and passes them to RegisterWidgetClass.
 * The functions defined here share one path: Checked tests argument 1 and returns the widget, the
 * function reads or changes it, and the return value tells Lua how many results were pushed.
 * Functions common to several classes come from LuaToGameObject, LuaToWidget and
 * LuaToScriptObject.
 */
#include "luaapi/events/LuaToScriptObject.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luahost/binding/EventDelegates.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/InputField.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/controls/Toggle.h"
#include "platform/widgets/text/Label.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

// The name serves only the error message, with a colon for methods and a dot for properties.
// InvalidArguments throws, so Self is reached only after the type test has passed.
template <class T>
T& Checked(std::string_view method) {
    if (!CheckTypes<T>(1)) InvalidArguments(method);
    return Self<T>();
}

// ---- "InputField"

int GetTextField(lua_State*) { return Put(Checked<InputField>("InputField:GetTextField").GetLabel()); }

int EnableInput(lua_State* L) {
    // The count includes self, so a call written field:Enable() passes exactly the one argument
    // asked for.
    luaL_argcheck(L, 1, "Usage: Enable(\"void\")");
    Checked<InputField>("InputField:Enable").SetInteractable(true);
    return 0;
}

int DisableInput(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: Disable(\"void\")");
    Checked<InputField>("InputField:Disable").SetInteractable(false);
    return 0;
}

int GetInputText(lua_State*) { return Put(Checked<InputField>("InputField.text").Value()); }

int SetInputText(lua_State*) {
    // A property's setter finds the new value at kPropertyValue, whereas a method such as
    // SetChecked has its first argument at 2.
    Checked<InputField>("InputField.text").SetValue(Get<std::string_view>(kPropertyValue));
    return 0;
}

// ---- "CheckButton"

int GetChecked(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: GetChecked()");
    return Put(Checked<Toggle>("CheckButton:GetChecked").Value());
}

int SetChecked(lua_State*) {
    // Follows Lua truth: SetChecked(0) ticks the box, and SetChecked() or SetChecked(nil) clears
    // it.
    Checked<Toggle>("CheckButton:SetChecked").SetValue(Get<bool>(2));
    return 0;
}

int GetCheckedTexture(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: GetCheckedTexture()");
    const Toggle& toggle = Checked<Toggle>("CheckButton:GetCheckedTexture");
    // Null in two cases: the toggle has no active widget, or that widget is not a SpriteWidget.
    Widget* shown = toggle.activeWidget.Get();
    return Put(shown ? shown->As<SpriteWidget>() : nullptr);
}

int EnableToggle(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: Enable(\"void\")");
    Checked<Toggle>("CheckButton:Enable").SetInteractable(true);
    return 0;
}

int DisableToggle(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: Disable(\"void\")");
    Checked<Toggle>("CheckButton:Disable").SetInteractable(false);
    return 0;
}

// ---- "Slider"

int GetSliderValue(lua_State*) { return Put(Checked<Slider>("Slider.value").Value()); }

int SetSliderValue(lua_State*) {
    Checked<Slider>("Slider.value").SetValue(Get<float>(kPropertyValue));
    return 0;
}

int SetOnValueChanged(lua_State*) {
    EventDelegate_Set(Checked<Slider>("Slider.OnValueChanged").onChange);
    return 0;
}

}  // namespace

// Enable and Disable are this class's own functions, although CheckButton has the same names,
// because each tests for its own widget type and names its own class in the error.
void LuaToInputField::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"GetTextField", GetTextField},
        {"Enable", EnableInput},
        {"Disable", DisableInput},
        {"SetVisible", LuaToWidget::SetVisible},
        {"SetScript", LuaToScriptObject::SetScript},
        {"GetScript", LuaToScriptObject::GetScript},
        {"GetFontString", LuaToGameObject::GO_GetFontString},
        {"GetTexture", LuaToGameObject::GO_GetWdgtTexture},
        Property("text", GetInputText, SetInputText),
    };
    RegisterWidgetClass<InputField>("InputField", bindings);
}

// Scripts know the class as "CheckButton", and so do its error messages; only the C++ side says
// Toggle.
void LuaToCheckButton::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"GetChecked", GetChecked},
        {"SetChecked", SetChecked},
        {"GetCheckedTexture", GetCheckedTexture},
        {"Enable", EnableToggle},
        {"Disable", DisableToggle},
        {"SetVisible", LuaToWidget::SetVisible},
        {"SetScript", LuaToScriptObject::SetScript},
        {"GetScript", LuaToScriptObject::GetScript},
        {"GetFontString", LuaToGameObject::GO_GetFontString},
        {"GetTexture", LuaToGameObject::GO_GetWdgtTexture},
        {"GetLazyTexture", LuaToGameObject::GO_GetWdgtLazyTexture},
        Property("GO_index", LuaToGameObject::GetIndex, LuaToGameObject::SetIndex),
        Property("GO_depth", LuaToGameObject::GetDepth, LuaToGameObject::SetDepth),
    };
    RegisterWidgetClass<Toggle>("CheckButton", bindings);
}

// OnValueChanged has no getter, so scripts can set it but not read it back. Enable and Disable are
// the general click functions of scene objects here, not SetInteractable as in the other two
// classes, and there is no SetScript.
void LuaToSlider::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"SetVisible", LuaToWidget::SetVisible},
        {"GetFontString", LuaToGameObject::GO_GetFontString},
        {"GetTexture", LuaToGameObject::GO_GetWdgtTexture},
        {"Enable", LuaToGameObject::GO_WdgtClickEnable},
        {"Disable", LuaToGameObject::GO_WdgtClickDisable},
        Property("value", GetSliderValue, SetSliderValue),
        Property("OnValueChanged", nullptr, SetOnValueChanged),
    };
    RegisterWidgetClass<Slider>("Slider", bindings);
}

}  // namespace veldrane::Wdgt::ToLua
