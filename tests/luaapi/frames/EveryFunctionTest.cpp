/*
 * Sweeps the Lua bindings with bad arguments to find calls that do more than fail politely. The
 * constructor builds a small scene and hands its objects to Lua, and the script then walks the
 * library tables and metatables, calling what it finds under pcall. Afterwards a few frames run
 * and the logs are emptied, since the outcome of a single call is not compared with anything.
 */
#include "luaapi/frames/LuaUiScene.h"
#include "platform/core/Application.h"

#include <filesystem>

namespace veldrane::test {
namespace {

// Every function and property of the frame, widget, tween and constant libraries, called with every pair of awkward
// values and with too many of them, returns or raises a Lua error; nothing else may escape, crash or leak the stack.
class EveryFunctionTest : public LuaUiScene {
protected:
    EveryFunctionTest() {
        Build(std::string(R"({"name": "Frame", "components": {"Panel": {}, "LuaCSFrame": {"m_addon": "screen"}}},
                {"name": "Dead"}, {"name": "Item", "components": {"DragDropItem": {}}},
                {"name": "Picture", "components": {)") +
              Box(50, 50, "#ff0000") + "}}");
        lua.Set("folder", Application::persistentDataPath);
        // `dead` has to be fetched while the object exists; destroying it afterwards leaves Lua
        // with a reference to a destroyed object, one of the awkward values.
        lua.Run(R"(dead = test.Find("UI/Dead") frame = test.Get("UI/Frame", "LuaCSFrame")
                   picture = test.Get("UI/Picture", "WdgtLazyTexture") item = test.Get("UI/Item", "DragDropItem"))");
        DestroyNow(&Node("Dead").GetGameObject());
        // Numbers are names of files too, and the snapshot writes them.
        std::filesystem::current_path(Application::persistentDataPath);
    }
    ~EveryFunctionTest() override { std::filesystem::current_path(mFolder); }

private:
    // Initialised before the constructor body runs, so it holds the working directory from before
    // the change, and the destructor can restore it for later tests.
    const std::filesystem::path mFolder = std::filesystem::current_path();
};

TEST_F(EveryFunctionTest, ReturnsOrRaisesALuaError) {
    // The list begins with nil, so its length is kept in n instead of relying on the # operator.
    // With 15 values there are 225 pairs: a plain function is called 450 times, with 2 and with 7
    // arguments, and a property 675 times, its setter taking the key in between. Names starting
    // with "__" are passed over in the widget classes.
    lua.Run(R"(
        local values = {nil, true, 0, -1, 1e300, 0/0, -1/0, folder .. "/x", "", {x = 1e300, y = 0/0},
                        print, dead, frame, picture, item}
        values.n = 15
        calls = 0
        local function try(f, ...) calls = calls + 1 pcall(f, ...) end
        local function each(f, setter)
            for i = 1, values.n do
                for j = 1, values.n do
                    if setter then
                        try(f, values[i], "key", values[j])
                    else
                        try(f, values[i], values[j])
                        try(f, values[i], values[j], values[j], values[j], values[j], values[j])
                    end
                end
            end
        end
        local function entries(t, wanted)
            for name, entry in pairs(t) do
                if type(name) ~= "string" then
                elseif wanted(name) and type(entry) == "function" then each(entry)
                elseif wanted(name) and type(entry) == "table" then each(entry[1]) each(entry[2], true) end
            end
        end
        local function all() return true end
        entries(Qgui, function(name) return name ~= "A" end)
        entries(Varnok.CONST, all)
        entries(getmetatable(Gmx.GameObject), function(name)
            return name:find("^GO_Tween") or name:find("^Animator_") or name == "GO_PlayAnimation"
        end)
        for _, class in ipairs({LuaCSFrame, FontString, InputField, CheckButton, Slider, TextureGraphic,
                                WdgtLazyTexture, WdgtHttpTexture, DragDropItem}) do
            entries(getmetatable(class), function(name) return not name:find("^__") end)
        end)");
    // Guards against a sweep that silently finds nothing: at 450 calls per function, more than
    // 50000 calls need over a hundred functions.
    EXPECT_GT(std::stoi(lua.Eval("calls")), 50000);
    // Lets work that the calls put off to later frames run as well, while the scene still exists.
    RunFrames(3);
    mLog.TakeErrors();
    mLog.TakeWarnings();
    mEngineLog.Take();
}

}  // namespace
}  // namespace veldrane::test
