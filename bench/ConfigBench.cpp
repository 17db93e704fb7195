// How the load time of a config table grows with its size, and what its packed columns save in Lua.
#include "config/lua/LuaToMB.h"
#include "config/records/MBContext.h"
#include "config/text/RawConfig.h"
#include "platform/luabridge/LuaState.h"

#include <benchmark/benchmark.h>

namespace veldrane {
namespace {

// The fields stand in the order in which TableText writes its columns; change both together.
constexpr std::string_view kDescription = R"({"fields": [
    {"name": "id", "type": "int"}, {"name": "health", "type": "int"}, {"name": "CastRound", "type": "int"},
    {"name": "JumpRound", "type": "int"}, {"name": "CoverCount", "type": "int"}, {"name": "speed", "type": "float"}]})";

// One title line, then tab-separated rows with ids from 1. Id 1000 gives 1000, 200, 1, 7, 1 and
// 0.5. Apart from the id, the values repeat within small ranges, health between 100 and 999.
std::string TableText(int64_t lines) {
    std::string text = "title\n";
    for (int64_t id = 1; id <= lines; ++id) {
        text +=
            fmt::format("{}\t{}\t{}\t{}\t{}\t{}.5\n", id, 100 + id % 900, 1 + id % 5, 1 + id % 7, 1 + id % 8, id % 50);
    }
    return text;
}

void ConfigRecordLoad(benchmark::State& state) {
    const std::string text = TableText(state.range());
    const Orlin::RawConfig config = Orlin::RawConfig::Parse(kDescription);
    for (auto _ : state) {
        // The text and the parsed description are made once, outside the loop; the table is new in
        // each run.
        Orlin::Excel::RawTable table;
        table.Fields = Orlin::Excel::FieldSet(config.fields);
        table.LoadChars(text);
        Orlin::MBContext().Load("monster_list", table);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
    state.SetComplexityN(state.range());
}
// A fixed number of runs, since records are never freed.
BENCHMARK(ConfigRecordLoad)->RangeMultiplier(10)->Range(1000, 100'000)->Iterations(10)->Complexity();

void ConfigLuaLoad(benchmark::State& state) {
    const std::string text = TableText(state.range());
    LuaState lua;
    for (auto _ : state) {
        if (!LuaToMB::Context().LoadData(lua.L(), kDescription, text)) return state.SkipWithError("the build failed");
        // One Lua state serves all the runs, so anything a load leaves on the stack is dropped
        // here rather than piling up.
        lua_settop(lua.L(), 0);
    }
    state.SetItemsProcessed(state.iterations() * state.range());
    state.SetComplexityN(state.range());
}
BENCHMARK(ConfigLuaLoad)->RangeMultiplier(10)->Range(1000, 100'000)->Complexity();

// Runs the fill in a fresh state and returns the growth of its heap in whole kilobytes. Collecting
// before and after leaves out garbage from setup and from the building itself, so only what is
// still reachable counts.
template <class Fill>
double LuaKilobytesOf(Fill fill) {
    LuaState lua;
    lua.CollectGarbage();
    const int before = lua_gc(lua.L(), LUA_GCCOUNT, 0);
    fill(lua);
    lua.CollectGarbage();
    return lua_gc(lua.L(), LUA_GCCOUNT, 0) - before;
}

// The counter `share` must stay at or below a third.
void ConfigLuaMemory(benchmark::State& state) {
    for (auto _ : state) {
        const double packed = LuaKilobytesOf(
            [&](LuaState& lua) { LuaToMB::Context().LoadData(lua.L(), kDescription, TableText(state.range())); });
        // The global `rows` keeps the tables reachable through the second collection. Doubled
        // braces are fmt's escape for single ones.
        const double plain = LuaKilobytesOf([&](LuaState& lua) {
            lua.Run(fmt::format(R"(rows = {{}}
                for id = 1, {} do
                    rows[id] = {{id = id, health = 100, CastRound = 1, JumpRound = 1, CoverCount = 1, speed = 0.5}}
                end)",
                                state.range()),
                    "=rows");
        });
        state.counters["packedKB"] = packed;
        state.counters["plainKB"] = plain;
        // Packed over plain: 10'000 KB against 40'000 KB gives 0.25, within the limit.
        state.counters["share"] = packed / plain;
    }
}
BENCHMARK(ConfigLuaMemory)->Arg(100'000)->Iterations(1);

}  // namespace
}  // namespace veldrane
