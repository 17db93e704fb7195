// A UI root with its camera, a frame template whose addon notes its calls, and the game's Lua host with the frame and
// widget libraries.
#pragma once

#include "luaapi/constants/LuaToVarnok.h"
#include "luaapi/frames/LuaToWdgt.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/tween/LuaToGameObjectTween.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/widgets/controls/EventCamera.h"
#include "support/LuaHost.h"
#include "ui/UiScene.h"

namespace veldrane::test {

// The `lua` member is initialised before the constructor body, and the constructors of derived
// fixtures run after it, so they can already use the host, the content and the helper functions.
class LuaUiScene : public UiScene {
protected:
    // OnLoad subscribes the frame to "PING"; every call is noted in `calls`.
    static constexpr std::string_view kScreen = R"(
        function OnLoad(self) self.Component:RegisterEvent("PING") end
        function OnEvent(self, ...) table.insert(calls, self.Component:GetName() .. ":" .. table.concat({...}, " ")) end
        function OnDestroy(self) table.insert(calls, self.Component:GetName() .. ":gone") end)";

    // The order matters: the content is written before StartContent, the core module is loaded
    // from it, and `calls` exists before a frame script can write to it. The scene is built last,
    // so that a fixture without widgets of its own still has a root and a camera.
    LuaUiScene() {
        mContent.Raw("lua/src/module", R"({"lua_core": {}, "screen": {"files": ["lua/src/screen"]}})")
            .Raw("lua/src/screen", std::string(kScreen))
            .Template("frames/Frame", R"({"components": {"Panel": {}, "LuaCSFrame": {"m_addon": "screen"}},
                "children": [{"name": "Box", "components": {"WdgtLazyTexture": {"mUri": "white", "width": 100,
                "height": 100}}}]})");
        StartContent();
        LuaToAddonMgr::LoadCoreModule();
        // rawget keeps the lookup from running the metatable's own __index, so the property entry
        // itself is returned.
        lua.Run(R"(calls = {}
                   -- The getter (1) or the setter (2) of a class's property, to call with any self.
                   function accessor(class, name, side) return rawget(getmetatable(class), name)[side] end)");
        Build(R"({"name": "Empty"})");
    }
    // The stack is checked first, while the scene still stands; a binding that leaves a value
    // behind fails the test that called it.
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        UiScene::TearDown();
    }

    // Under the root, which is also the parent of frames.
    void Build(std::string_view children) {
        // The lines after this read mRoot, so the base class must have built the scene first. A
        // derived fixture may build again; the static parent and camera and the Lua global `root`
        // are then set anew and do not keep pointing at the earlier scene.
        UiScene::Build(children);
        K2UI2DParent::ParentCanvas = mRoot;
        K2UI2DParent::WdgtCamera = mRoot->GetComponentInChildren<EventCamera>();
        lua.Set("root", mRoot.Get());
    }

    // Lua evaluates the whole right side before it assigns, so the old list is joined and replaced
    // by an empty one in a single step. After A:PING and B:PING this gives "A:PING, B:PING", and a
    // second call gives an empty string.
    std::string TakeCalls() {
        lua.Run("taken, calls = table.concat(calls, ', '), {}");
        return lua.Eval("taken");
    }

    // The last entry registers the helpers below as the module `test`. Their table is static, so
    // it may be used here although it is declared further down. The unary plus turns a lambda into
    // a plain function pointer, which can serve as a template argument.
    LuaHost lua{{Wdgt::ToLua::LuaToWdgt::Register, LuaToGameObject::Register, LuaToGameObjectTween::Register,
                 GameMod::LuaToVarnok::Register, Wdgt::ToLua::LuaToFrame::Register,
                 Wdgt::ToLua::LuaToFontString::Register, Wdgt::ToLua::LuaToSlider::Register,
                 Wdgt::ToLua::LuaToTexture::Register, Wdgt::ToLua::LuaToInputField::Register,
                 Wdgt::ToLua::LuaToDragDropItem::Register, Wdgt::ToLua::LuaToCheckButton::Register,
                 Wdgt::ToLua::LuaToWdgtLazyTexture::Register, Wdgt::ToLua::LuaToHttpTexture::Register,
                 [](lua_State*) { LuaRgsHelper::RegisterModule("test", kTestFunctions); }}};

private:
    // What the scripts get from other libraries.
    static constexpr LuaBinding kTestFunctions[] = {
        {"Load", LuaRgsHelper::Bound<+[](std::string_view name) -> Object* {
             return Orlin::AssetBundleManager::Load<Object>(name);
         }>},
        {"FrameOf", LuaRgsHelper::Bound<+[](GameObject& object) { return object.GetComponent<LuaCSFrame>(); }>},
        // A component by the name of its type.
        {"Get", LuaRgsHelper::Bound<+[](std::string_view path, std::string_view type) -> Component* {
             // An unknown path or type name gives null instead of an error, so a mistyped name
             // shows up later, where the script uses the value.
             const GameObject* object = GameObject::Find(path);
             const TypeInfo* kind = TypeInfo::Find(type);
             return object && kind ? object->GetComponent(*kind) : nullptr;
         }>},
        {"Find", LuaRgsHelper::Bound<+[](std::string_view path) -> GameObject* { return GameObject::Find(path); }>},
    };
};

}  // namespace veldrane::test
