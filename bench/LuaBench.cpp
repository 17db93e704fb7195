// What the binding layer adds to a call. A bound method should cost at most three times a bare one.
#include "support/LuaHost.h"

#include <benchmark/benchmark.h>

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// The loop runs inside Lua, so one entry from C++ is spread over 1000 calls; KeepRunningBatch gets
// the same number, which makes the reported time that of a single call.
constexpr int kCallsPerBatch = 1000;

struct Switch final : Behaviour {
    static void Describe(Type<Switch>& type) { type.Base<Behaviour>(); }
    void SetOn(bool value) { on = value; }
    bool on = false;
};

// No checks at all, and a plain table for `__index`.
int BareSetOn(lua_State* L) {
    (*static_cast<Switch**>(lua_touserdata(L, 1)))->SetOn(lua_toboolean(L, 2));
    return 0;
}

int CheckedSetOn(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetOn(bool)");
    RequireTypes<Switch, bool>("Switch:SetOn");
    Self<Switch>().SetOn(Get<bool>(2));
    return 0;
}

constexpr LuaBinding kSwitch[] = {
    {"SetOn", Bound<&Switch::SetOn>},
    {"SetOnChecked", CheckedSetOn},
    Property("owner", Bound<&Switch::GetGameObject>, nullptr),
};

// The benchmarks share one host. The global "bound" marks it as set up, so later calls return
// before the class is registered a second time.
const test::LuaHost& Host() {
    static const test::LuaHost host;
    if (host.Eval("bound") != "nil") return host;
    RegisterClass<Switch, Component>("Switch", kSwitch);
    Switch& target = GameObject::Create("Switch").AddComponent<Switch>();
    host.Set("bound", target);

    lua_State* const L = host.L();
    *static_cast<Switch**>(lua_newuserdata(L, sizeof(Switch*))) = &target;
    // The outer table becomes the metatable and the inner one its `__index`. Each setfield pops
    // its value, so setmetatable finds the outer table on top and setglobal then finds the
    // userdata.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, BareSetOn);
    lua_setfield(L, -2, "SetOn");
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "bare");
    return host;
}

void LuaCall(benchmark::State& state, const char* statement) {
    // Host() must run first, since it sets both globals. Copying them to locals keeps a global
    // lookup out of each timed call.
    Host().Run(fmt::format("local bare, bound = bare, bound function Batch() for i = 1, {} do {} end end",
                           kCallsPerBatch, statement));
    lua_getglobal(State(), "Batch");
    const LuaFunction batch(State(), -1);
    lua_pop(State(), 1);
    while (state.KeepRunningBatch(kCallsPerBatch)) batch.Call();
}

BENCHMARK_CAPTURE(LuaCall, Bare, "bare:SetOn(true)");
BENCHMARK_CAPTURE(LuaCall, Bound, "bound:SetOn(true)");
BENCHMARK_CAPTURE(LuaCall, BoundWithTypeTests, "bound:SetOnChecked(true)");
// Lua has no bare expression statement, so the read needs a local.
BENCHMARK_CAPTURE(LuaCall, PropertyPushingAnObject, "local owner = bound.owner");

}  // namespace
}  // namespace veldrane
