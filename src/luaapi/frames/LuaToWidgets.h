// The class tables through which scripts reach frames and widgets: "LuaCSFrame", "FontString", "InputField",
// "CheckButton", "Slider", "TextureGraphic", "WdgtLazyTexture", "WdgtHttpTexture" and "DragDropItem". Each is bound
// to one component type and has the engine's component type as its base.
#pragma once

#include "luahost/LuaRgsHelper.h"

namespace veldrane {
class Widget;
}  // namespace veldrane

namespace veldrane::Wdgt::ToLua {

// Fills the class table of T, whose base is the component type. With `classType` it gets "GetClassType" too.
template <class T>
void RegisterWidgetClass(std::string_view name, std::span<const LuaBinding> bindings, bool classType = false) {
    const LuaRgsHelper::RgsObject scope = LuaRgsHelper::RgsClass<T, Component>(name);
    if (classType) LuaRgsHelper::ClassType<T>();
    LuaRgsHelper::Bind(bindings);
}

// Functions that several of the tables share. Self is a component, or a scene object for its widget.
class LuaToWidget {
public:
    static int GetName(lua_State* L);
    static int SetVisible(lua_State* L);
    static int SetDrawAlpha(lua_State* L);
    static int SetWdgtDrawDepth(lua_State* L);
    static int SetBaseOnWidth(lua_State* L);
    static int SetBaseOnHeight(lua_State* L);

    // Takes the picture's own size at a whole position.
    static void MakePixelPerfect(Widget& widget);
    // Rounding to whole units is defined only for points well inside the range of an int: fails for any other, and
    // for infinities and NaN.
    static void RequireWholeReach(const Vec3& point, std::string_view what);
};

class LuaToFrame {
public:
    static void Register(lua_State* L);
};

class LuaToFontString {
public:
    static void Register(lua_State* L);
};

class LuaToInputField {
public:
    static void Register(lua_State* L);
};

class LuaToCheckButton {
public:
    static void Register(lua_State* L);
};

class LuaToSlider {
public:
    static void Register(lua_State* L);
};

class LuaToTexture {
public:
    static void Register(lua_State* L);
    // Of a sprite, a lazy or an HTTP texture; the mode is clamped to 0..3.
    static int SetDrawFlip(lua_State* L);
};

class LuaToWdgtLazyTexture {
public:
    static void Register(lua_State* L);
};

class LuaToHttpTexture {
public:
    static void Register(lua_State* L);
};

class LuaToDragDropItem {
public:
    static void Register(lua_State* L);
};

}  // namespace veldrane::Wdgt::ToLua
