#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/tween/LuaToGameObjectTween.h"
#include "platform/widgets/text/BitmapFont.h"
#include "platform/widgets/text/Font.h"
#include "platform/widgets/text/Label.h"
#include "platform/widgets/text/Typewriter.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

Typewriter* TypewriterOf(int index) {
    const GameObject* object = GetGameObject(index);
    return object ? object->GetComponent<Typewriter>() : nullptr;
}

int SetTextHeight(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetTextHeight(\"fontHeight\")");
    RequireMatch<Label, float>("FontString:SetTextHeight");
    Self<Label>().SetFontSize(FloorToInt(Get<float>(2)));
    return 0;
}

// Spacings that are left out go back to 0.
int SetTextSpace(lua_State*) {
    RequireMatch<Label, Font>("FontString:SetTextSpace");
    Label& label = Self<Label>();
    label.SetFont(&Require<Font>(2));
    label.SetSpacingX(IsType<float>(3) ? Get<int>(3) : 0);
    label.SetSpacingY(IsType<float>(4) ? Get<int>(4) : 0);
    return 0;
}

// Spacings that are left out stay as they are.
int SetBitmapFont(lua_State*) {
    RequireMatch<Label, GameObject>("FontString:SetBitmapFont");
    Label& label = Self<Label>();
    if (BitmapFont* font = Require<GameObject>(2).GetComponent<BitmapFont>()) label.SetBitmapFont(font);
    if (IsType<float>(3)) label.SetSpacingX(Get<int>(3));
    if (IsType<float>(4)) label.SetSpacingY(Get<int>(4));
    return 0;
}

int SetTextColor(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetTextColor(\"textColor\")");
    RequireMatch<Label, Color>("FontString:SetTextColor");
    Self<Label>().SetColor(Get<Color>(2));
    return 0;
}

int GetIsTypingEffect(lua_State*) {
    const Typewriter* typewriter = TypewriterOf(1);
    return Put(typewriter && typewriter->IsTyping());
}

int SetTypingEffect(lua_State*) {
    Typewriter* typewriter = TypewriterOf(1);
    if (!typewriter) return 0;
    const bool restart = IsType<bool>(2) ? Get<bool>(2) : true;
    restart ? typewriter->Restart() : typewriter->Finish();
    return 0;
}

int SetTypingPerSecond(lua_State*) {
    if (Typewriter* typewriter = TypewriterOf(1)) {
        typewriter->charactersPerSecond = Get<int>(2);
        typewriter->Finish();
    }
    return 0;
}

Label& TextOwner() {
    Label* label = Get<Label>(1);
    if (label) return *label;
    throw ScriptError(IsTable(1) ? "Unknown member name text" : "Attempt to index text on a nil value");
}

int GetText(lua_State*) { return Put(TextOwner().Text()); }

int SetText(lua_State*) {
    TextOwner().SetText(Get<std::string_view>(kPropertyValue));
    return 0;
}

}  // namespace

void LuaToFontString::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"SetVisible", LuaToWidget::SetVisible},
        {"SetTextHeight", SetTextHeight},
        {"SetTextSpace", SetTextSpace},
        {"SetBitmapFont", SetBitmapFont},
        {"SetPosition", LuaToGameObject::GO_SetPosition},
        {"GetPosition", LuaToGameObject::GO_GetPosition},
        {"SetTextColor", SetTextColor},
        {"GetIsTypingEffect", GetIsTypingEffect},
        {"SetTypingEffect", SetTypingEffect},
        {"SetTypingPerSecond", SetTypingPerSecond},
        {"TweenWdgtPopScale", LuaToGameObjectTween::GO_TweenWdgtPopScale},
        Property("text", GetText, SetText),
    };
    RegisterWidgetClass<Label>("FontString", bindings);
}

}  // namespace veldrane::Wdgt::ToLua
