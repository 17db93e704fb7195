/*
 * Runs small scripts in a LuaState and checks how errors, script loading, function handles and
 * garbage collection cross between Lua and C++. Most checks are asserts within the scripts, and a
 * failed one leaves Run as an exception. The loader is set for the class, not for one state.
 */
#include "platform/luabridge/LuaReference.h"
#include "platform/luabridge/LuaState.h"
#include "support/Engine.h"

namespace veldrane {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(LuaState, CJsonWorksAndItsErrorsAreLuaErrors) {
    LuaState state;
    state.OpenCJson();
    state.Run(R"(assert(cjson.decode('{"a": [1, 2]}').a[2] == 2)
                 assert(require("cjson").encode({1, "x"}) == '[1,"x"]')
                 assert(not pcall(cjson.decode, "{"))
                 local value, message = require("cjson.safe").decode("{")
                 assert(value == nil and message))",
              "=json");
    // Run has to leave the stack as it found it.
    EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST(LuaState, ScriptsComeFromTheLoaderOnly) {
    // Covers each way a load can go: the loader throws, returns text that does not compile,
    // returns a script, or has none. The script starts with a UTF-8 byte order mark, which has to
    // be skipped.
    LuaState::SetLoader([](std::string_view name) -> std::optional<std::string> {
        if (name == "damaged") Fail("disk on fire");
        if (name == "typo") return "return return";
        return name == "two" ? std::optional("\xEF\xBB\xBFreturn 2, 3") : std::nullopt;
    });
    LuaState state;
    state.Start();
    state.Run(R"(assert(require("two") == 2 and select(2, dofile("two")) == 3 and loadfile("two")() == 2)
                 assert(loadfile("absent") == nil and not pcall(dofile, "absent") and not pcall(require, "typo"))
                 assert(select(2, pcall(require, "absent")):find("cannot open absent"))
                 assert(select(2, pcall(require, "damaged")):find("disk on fire")))",
              "=load");
}

TEST(LuaState, AFunctionHandleThrowsItsErrorAndOutlivesItsState) {
    // Declared outside the block, so that the state closes while the handle still exists.
    LuaFunction function;
    {
        LuaState state;
        state.Run("function Bad() error('boom') end", "=test");
        lua_getglobal(state.L(), "Bad");
        function = LuaFunction(state.L(), -1);
        EXPECT_THAT([&] { function.Call(); }, ThrowsMessage<ClientException>(HasSubstr("boom\nstack traceback:")));
        // Just the global pushed above is left: neither the handle nor the failed call keeps
        // anything on the stack.
        EXPECT_EQ(lua_gettop(state.L()), 1);
    }
    EXPECT_FALSE(function);
    EXPECT_THROW(function.Call(), ClientException);
}

// Scripts make and drop handles in play, a timer's function for one, in frames that must not allocate.
TEST(LuaState, AHandleMadeAfterAnotherEndedTakesItsRoom) {
    LuaState state;
    state.Run("function Step() end", "=test");
    lua_getglobal(state.L(), "Step");
    {
        // Makes room for one handle and gives it back, so that the count below starts with that
        // room already there.
        const LuaFunction first(state.L(), -1);
    }

    const size_t before = test::AllocationCount();
    for (int i = 0; i < 3; ++i) {
        const LuaFunction again(state.L(), -1);
        const LuaFunction copy = again;
        EXPECT_TRUE(copy);
    }
    EXPECT_EQ(test::AllocationCount(), before);
    lua_pop(state.L(), 1);
}

TEST(LuaState, AFailingFinaliserNeverEndsTheProcess) {
    test::EngineLogCapture log;
    LuaState state;
    // newproxy(true) makes a userdata with a metatable of its own, whose __gc raises an error.
    // Collecting first leaves this new litter for the next collection.
    const char* const kLitter = "collectgarbage() getmetatable(newproxy(true)).__gc = function() error('late') end";
    state.Run(kLitter, "=test");
    state.CollectGarbage();
    EXPECT_THAT(log.Take(), testing::ElementsAre(HasSubstr("late")));

    state.Run(kLitter, "=test");
    // With no protected call around it, the finaliser's error reaches Lua's panic function. Lua
    // ends the process if that returns, so an exception has to leave it instead.
    EXPECT_THAT([&] { lua_gc(state.L(), LUA_GCCOLLECT, 0); }, ThrowsMessage<ClientException>(HasSubstr("late")));
    // The state still has to run scripts and coroutines after that exception.
    state.Run("assert(coroutine.wrap(function() return true end)())", "=test");
}

}  // namespace
}  // namespace veldrane
