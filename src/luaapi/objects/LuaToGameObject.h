// The scripts' face of every scene object: the class tables "Gmx.Object" and "Gmx.GameObject". Functions take the
// object (or a component on it) as self. The widget classes of the scripts bind some of them for their components,
// and the object's tweens and animations bind into the same table from their own library.
#pragma once

#include "luaapi/LuaArgs.h"

namespace veldrane {

class LuaToGameObject {
public:
    static void Register(lua_State* L);

    // Finding.
    static int GO_Find(lua_State* L);
    static int GO_GetChild(lua_State* L);
    static int GO_GetComponent(lua_State* L);
    // The widgets of the selected object.
    static int GO_GetWdgtLazyTexture(lua_State* L);
    static int GO_GetFontString(lua_State* L);
    static int GO_GetWdgtTexture(lua_State* L);
    static int GO_GetWdgtSlider(lua_State* L);

    // Making and destroying.
    static int GO_AddChild(lua_State* L);
    static int GO_DestroyChild(lua_State* L);
    static int GO_DestroySelf(lua_State* L);
    static int GO_EnableComponent(lua_State* L);
    static int GO_DeleteComponent(lua_State* L);

    // Placing.
    static int GO_SetPosition(lua_State* L);
    static int GO_GetPosition(lua_State* L);
    static int GO_SetScale(lua_State* L);
    static int GO_GetScale(lua_State* L);
    static int GO_RotateDegree(lua_State* L);
    static int GO_WorldPointToLocal(lua_State* L);

    // Widgets (LuaToGameObjectWidgets.cpp).
    static int GO_GetWdgtLeftPad(lua_State* L);
    static int GO_SetWdgtDocking(lua_State* L);
    static int GO_SetWdgtGrayscale(lua_State* L);
    static int GO_SetWdgtDrawAlpha(lua_State* L);
    static int GO_WdgtClickEnable(lua_State* L);
    static int GO_WdgtClickDisable(lua_State* L);

    // Properties: the getter finds the object at 1, the setter its value at 3.
    static int GetSelf(lua_State* L);
    static int GetActive(lua_State* L);
    static int SetActive(lua_State* L);
    static int GetDepth(lua_State* L);
    static int SetDepth(lua_State* L);
    static int GetParent(lua_State* L);
    static int SetParent(lua_State* L);
    static int GetChildCount(lua_State* L);
    static int GetIndex(lua_State* L);
    static int SetIndex(lua_State* L);
    static int GetWorldPoint(lua_State* L);
    static int SetWorldPoint(lua_State* L);
    static int SetOnUpdate(lua_State* L);

    // Component T of the object, or of its descendant named by a non-empty string at `index`; a path that finds
    // nothing fails in the trap. Null when the object lacks T.
    template <class T>
    static T* GetComponent(GameObject& object, int index) {
        return static_cast<T*>(LuaRgsHelper::GetChildComponent(&object, index, TypeOf<T>()));
    }
    template <class T>
    static T* GetSelfComponent(int index) {
        return LuaRgsHelper::GetSelfComponent<T>(index);
    }
};

}  // namespace veldrane
