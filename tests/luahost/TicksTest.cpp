/*
 * Runs engine frames and watches what timers, update functions, timer queues and a rotating
 * component do in them. A small Lua module named game lets scripts register callbacks and destroy
 * objects. Callbacks made by Say append their text to the global said, so its content after a
 * frame shows which of them ran and in what order.
 */
#include "foundation/GameGlobal.h"
#include "luahost/ticks/GlobalTimer.h"
#include "luahost/ticks/Rotate2DComponent.h"
#include "luahost/ticks/ScriptComponents.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;
using namespace testing;

void Timer(LuaFunction update, int kind) {
    GlobalTimer::instance->CreateTimer(update, "", GlobalTimer::TimerType{kind});
}
void OnUpdate(GameObject& object, LuaFunction update) { UpdateComponent::CheckArg(object).fnUpdate = update; }
// Asking again returns the table of the same component, so a script can fill it over several
// calls.
LuaRgsTableX Queue(GameObject& object) { return object.GetOrAddComponent<LuaTimerQueue>().table; }

constexpr LuaBinding kGame[] = {
    {"Timer", Bound<Timer>},        {"OnUpdate", Bound<OnUpdate>},
    {"Queue", Bound<Queue>},        {"Unload", Bound<GlobalTimer::Unload>},
    {"Destroy", Bound<DestroyNow>},
};

class Ticks : public Test {
protected:
    Ticks() {
        lua.Set("box", box);
        lua.Run("said = '' function Say(text, result) return function() said = said .. text return result end end");
        test::RunFrames();
    }
    // A binding or callback that leaves a value on the Lua stack fails its test here.
    void TearDown() override { EXPECT_EQ(lua_gettop(lua.L()), 0); }

    std::string SaidInAFrame() {
        lua.Run("said = ''");
        test::RunFrames();
        return lua.Eval("said");
    }

    // Members are built in this order and destroyed in reverse, so the log capture outlives the
    // Lua host. The fixture's constructor body runs after all of them and can use both lua and
    // box.
    test::LogCapture log;
    test::LuaHost lua{{[](lua_State*) { RegisterModule("game", kGame); }}};
    GlobalTimer& timer = AppRoot::component->GetGameObject().AddComponent<GlobalTimer>();
    GameObject& box = GameObject::Create("Box");
};

TEST_F(Ticks, TimersRunNewestFirstUntilTheyAnswerFalse) {
    // Newest first, the first frame says C, B and A; the posted q follows, then L of kind 1, while
    // kind 3 never runs. A stays because 0 counts as true in Lua. B and the failing timer are
    // dropped, the latter after one log entry. The 21 timers added during the walk wait for the
    // next frame, where N speaks first.
    lua.Run(R"(game.Timer(Say("L", true), 1) game.Timer(Say("never", true), 3)
               game.Timer(Say("A", 0), 0) game.Timer(Say("B", false), 0) game.Timer(error, 0)
               game.Timer(function() for i = 1, 20 do game.Timer(Say(""), 0) end game.Timer(Say("N"), 0) end, 0)
               game.Timer(Say("C", true), 0))");
    // A post made from within a post still runs in the same frame.
    GlobalTimer::Post([this] { GlobalTimer::Post([this] { lua.Run("Say('q')()"); }); });
    EXPECT_EQ(SaidInAFrame(), "CBAqL");
    EXPECT_EQ(SaidInAFrame(), "NCAL");
    EXPECT_EQ(SaidInAFrame(), "CAL");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("[PCall error]")));

    // The unloading timer is the newest and runs first, so even the timers still waiting in that
    // frame stay silent.
    lua.Run("game.Timer(game.Unload, 0)");
    EXPECT_EQ(SaidInAFrame(), "");
    const int ticks = timer.tickUpdate;
    test::RunFrames();
    EXPECT_EQ(timer.tickUpdate, ticks);
}

TEST_F(Ticks, TimersAllocateNothing) {
    lua.Run("for kind = 0, 2 do game.Timer(function() return true end, kind) end game.OnUpdate(box, function() end)");
    // The first frames may still allocate; only the ten after them are measured.
    test::RunFrames(3);
    const size_t before = test::AllocationCount();
    test::RunFrames(10);
    EXPECT_EQ(test::AllocationCount(), before);
}

TEST_F(Ticks, ManyWeakPushesStepTheCollector) {
    int& pushes = LuaToAddonMgr::Weak::TypeInfo_Weak::weakPush;
    // With the automatic collector stopped, what is dead can go only through a step made by the
    // frames. A count of exactly 1000 triggers none; one more push does, and brings the count back
    // to 0.
    lua.Run("collectgarbage('stop')");
    while (pushes < 1000) lua.Set("box", box);
    test::RunFrames(30);
    EXPECT_EQ(pushes, 1000);
    lua.Set("box", box);
    test::RunFrames(30);
    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(LuaToAddonMgr::mTranslator->Count(), 1);
}

TEST_F(Ticks, AnUpdateFunctionMayFailReplaceItselfAndDestroyItsObject) {
    test::EngineLogCapture engineLog;
    // The function replaces itself while it runs, and the collection that follows must not free it
    // before it fails. The error does not undo the replacement, which then destroys its own object
    // and still finishes. Over four frames "boom" is logged once and "last" said once.
    lua.Run(R"(game.OnUpdate(box, function()
                   game.OnUpdate(box, function() game.Destroy(box) collectgarbage() Say("last")() end)
                   collectgarbage()
                   error("boom")
               end))");
    test::RunFrames(4);
    EXPECT_EQ(lua.Eval("said"), "last");
    EXPECT_THAT(engineLog.Take(), ElementsAre(HasSubstr("boom")));
}

TEST_F(Ticks, ATimerQueueIsFinalisedExceptAtExit) {
    lua.Set("other", GameObject::Create("Other"));
    // On destruction the function at index 1 is called with the queue itself, which is how it
    // finds word. Once the exit flag is set the other queue's function is skipped, so said keeps
    // "bye".
    lua.Run(R"(game.Queue(box)[1] = function(queue) said = queue.word end game.Queue(box).word = "bye"
               game.Queue(other)[1] = Say("too late")
               game.Destroy(box))");
    GameGlobal::IsAppExit = true;
    lua.Run("game.Destroy(other)");
    EXPECT_EQ(lua.Eval("said"), "bye");
}

TEST_F(Ticks, TheRoutineSpinsTwiceAsFastAndCanPause) {
    Rotate2DComponent& spin = Rotate2DComponent::CheckArg(box);
    // The rotation is reset first, so each reading covers its own frames alone.
    const auto degreesIn = [this](int frames) {
        box.GetTransform().ResetLocal();
        test::RunFrames(frames);
        return box.GetTransform().LocalEulerAngles().z;
    };
    spin.YO_angleSpeed = 60;
    spin.PlayUpdate();
    test::RunFrames(30);
    // At speed 60, 30 frames turn 30 degrees, one degree a frame. Play raises that to two a frame,
    // hence 60 below.
    EXPECT_NEAR(degreesIn(30), 30, 0.1);
    spin.Play();
    EXPECT_NEAR(degreesIn(30), 60, 0.1);
    spin.Wait(0.5f);
    EXPECT_NEAR(degreesIn(25), 1, 0.1);
    // 25 and 10 frames together outlast the wait of half a second, which is 30 frames.
    test::RunFrames(10);
    spin.Play();
    EXPECT_NEAR(degreesIn(10), 40, 0.1);
    spin.Stop();
    EXPECT_NEAR(degreesIn(10), 0, 0.1);
}

}  // namespace
}  // namespace veldrane::GameMod
