// A UI scene with the scripts' object library, for the tests of the object, event and scroll bindings.
#pragma once

#include "luaapi/objects/LuaToGameObject.h"
#include "support/LuaHost.h"
#include "ui/UiScene.h"

namespace veldrane::test {

class ObjectScene : public UiScene {
protected:
    using Cases = std::initializer_list<std::pair<const char*, const char*>>;

    explicit ObjectScene(std::vector<LuaToAddonMgr::Library> libraries = {LuaToGameObject::Register})
        : lua(std::move(libraries)) {}
    void TearDown() override {
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        UiScene::TearDown();
    }

    // Builds the scene and names its root "ui" in Lua.
    void BuildScene(std::string_view children) {
        Build(children);
        lua.Set("ui", *mRoot);
    }

    // An expression list, or statements that end in `return`.
    std::string Eval(std::string_view source) {
        if (source.find("return") == std::string_view::npos) return lua.Eval(source);
        return lua.Eval(fmt::format("(function() {} end)()", source));
    }
    void Expect(Cases cases) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(Eval(source), expected) << source;
    }
    void ExpectTrapped(std::initializer_list<const char*> sources) {
        for (const char* source : sources) {
            EXPECT_THAT(Eval(source), testing::StartsWith("error: [SafeCall] : exception \n")) << source;
        }
    }

    // Defines `held(f)`, which remembers a function weakly, and `released()`, which collects garbage and tells
    // whether every function remembered so has gone.
    void TrackFunctions() {
        lua.Run(R"(local weak = setmetatable({}, {__mode = "k"})
                   function held(f) weak[f] = true; return f end
                   function released() collectgarbage("collect"); return next(weak) == nil end)");
    }

    LuaHost lua;
};

}  // namespace veldrane::test
