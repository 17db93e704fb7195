/*
 * Tests the Lua module that turns tab-separated text into typed columns, lines and arrays. SetUp
 * defines Lua helpers: load builds a JSON description from a short field list and leaves columns,
 * lines and count as globals, and keys walks an object's own iterator. Most tests call load and
 * then compare Lua expressions with their printed values through Expect. They share one Lua state
 * within a test, so a later expression sees what an earlier one changed. The last test goes
 * through MB.Load, which finds its description and text in the test content.
 */
#include "config/lua/LuaToMB.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

#include <gmock/gmock.h>

namespace veldrane {
namespace {

using namespace testing;

class LuaToMBTest : public Test {
protected:
    // When LoadData fails, columns is nil and load returns nil for the count. Otherwise columns
    // gets MB.Index as its __index, which is what makes line.name work. The limit of 20 in keys
    // turns an iterator that never ends into a Lua error instead of a hang.
    void SetUp() override {
        lua.Run(R"lua(
            MB = Varnok.MB
            -- Fields are written "name:type" or "name:type:index"; a name that starts with '-' is ignored.
            function load(fields, text)
                local json = {}
                for ignore, name, kind, index in fields:gmatch("(-?)(%w+):([%w%[%]]+):?(%d?)") do
                    json[#json + 1] = ('{"name":"%s","type":"%s","index":%d,"ignore":%s}'):format(
                        name, kind, tonumber(index) or 0, tostring(ignore == "-"))
                end
                columns, lines, count = MB.LoadData('{"ignoreTitle":0,"fields":[' .. table.concat(json, ",") .. "]}", text)
                if columns then columns.__index = MB.Index end
                return count
            end
            function keys(object)
                local found = {}
                for key in getmetatable(object).__pairs(object) do
                    found[#found + 1] = key
                    assert(#found < 20, "endless")
                end
                return table.concat(found, " ")
            end)lua");
    }

    // Eval joins several results with ", ", so one string can check a group of values. The
    // expression is added to the message because the failing line number is the same for all
    // cases.
    void Expect(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) const {
        for (const auto& [expression, expected] : cases) EXPECT_EQ(lua.Eval(expression), expected) << expression;
    }

    test::LuaHost lua{{LuaToMB::Register}};
    test::LogCapture log;
};

TEST_F(LuaToMBTest, ReadsEveryKindOfColumn) {
    // The row of bare tabs is skipped, which leaves a count of 3. In "1##-300#" the empty item in
    // the middle becomes 0 and the last separator adds nothing, giving 1, 0, -300. The row with
    // just 9 gets defaults for its other columns. The two m fields form one multi array, indexed
    // from 0. The forced collection shows that the values outlive it.
    lua.Run(R"(load("id:int f:float s:string ia:int[] fa:float[] sa:string[] -note:none m:int:1 m:string:2",
                    '7\t0x10\t"a""b"\\n\t1##-300#\t0.1#2\tx\\ny#z\tnote\t-3\tq\n\t\t\n9\n40000\t\t\t1##-300#')
               a, b = lines[1], lines[2]
               collectgarbage())");
    Expect({
        {"count, a.id, a.f, a.s, a.note, a.unknown, columns.note", "3, 7, 16, a\"b\n, nil, nil, 0"},
        {"a.ia, a.ia[2], #a.ia, a.fa", "MBArray#3#1,0,-300, -300, 3, MBArray#2#0.1,2"},
        {"a.sa[1], a.sa[2], a.m, #a.m, a.m[1], b.m[0]", "x\ny, z, MBArrayMulti:2:-3,q, 2, q, 0"},
        {"b.f, b.s, #b.ia, #b.fa, #b.sa, a.ia == lines[3].ia", "0, , 0, 0, 0, true"},
        {"columns.id[40000] == lines[3], columns.id[8], columns.id[0], #columns.id, columns.id",
         "true, nil, nil, 3, IdColumn"},
        {"keys(columns.id), keys(a.ia), keys(a.m), keys(b.ia)", "7 9 40000, 0 1 2, 0 1, "},
        {"MB.GetCell(1, columns.id), MB.GetCell(0, columns.s)", "9, a\"b\n"},
        {"a.ia[3]", "error: bad QuickArray index 3"},
        {"a.m[-1]", "error: bad QuickArray index -1"},
        {"a.ia.count", "error: bad QuickArray index count"},
        {"a.m[true]", "error: bad QuickArray index true"},
        {R"(load("v:int[]", "1#2#3#4#5#6#7#8#9#10#11"), lines[1].v)", "1, MBArray#11#1,2,3,4,5,6,7,8,9,10, ..."},
    });
}

TEST_F(LuaToMBTest, RarelyFilledColumnsAreSparseAtEveryIndexWidth) {
    // The totals lie on both sides of 256 and 65536, where a row index needs another byte. Filling
    // the first and last rows tests both ends of the lookup, and the rows between must give
    // defaults. The values -5 and 200 don't fit into one single-byte type together.
    lua.Run(R"(for _, total in ipairs{200, 300, 66000} do
                   load("id:int n:int s:string a:int[]", "1\t-5\tfirst\n" .. ("1\n"):rep(total - 2) .. "1\t200\tlast\t4")
                   local first, middle, last = lines[1], lines[total - 1], lines[total]
                   assert(type(columns.s) == "userdata")
                   assert(first.n == -5 and middle.n == 0 and last.n == 200)
                   assert(first.s == "first" and middle.s == "" and last.s == "last")
                   assert(first.a == middle.a and #middle.a == 0 and last.a[0] == 4)
               end)");
    // The limit is a quarter: 24 filled rows of 100 stay sparse as userdata, 25 become a plain
    // table.
    Expect({
        {R"(load("id:int s:string", ("1\tx\n"):rep(24) .. ("1\n"):rep(76)), type(columns.s))", "100, userdata"},
        {R"(load("id:int s:string", ("1\tx\n"):rep(25) .. ("1\n"):rep(75)), type(columns.s))", "100, table"},
    });
}

TEST_F(LuaToMBTest, IterationAlwaysMovesOn) {
    // The ids repeat and include 0, so an iterator that looked up its place by key alone would
    // circle between equal ids. The global next is replaced by the column's iterator to call it
    // directly.
    lua.Run(R"(load("id:int", "0\n1\n1\n2\n0"); next = getmetatable(columns.id).__pairs(columns.id))");
    // 257 would become 1 if it were cut to a byte, and 1 is an id here, so the lookup has to give
    // nil. An unknown key such as 9 ends the iteration.
    Expect({
        {"keys(columns.id)", "0 1 1 2 0"},
        {"columns.id[257], (next(columns.id, 2)), (next(columns.id, 9))", "nil, 0, nil"},
    });
}

TEST_F(LuaToMBTest, ScriptsAddColumnsAndCopyLines) {
    // A script column is a name that maps to a number, which in turn maps to a function. With
    // 11001 the function runs when the field is read, so twice is 12 for v = 6, while with 10001
    // the function itself is returned and called as a method. CopyLine makes other, a line of the
    // first load, act as the first line of the second, so its twice is 10. Level 0 keeps the
    // position out of the error text.
    lua.Run(R"(load("v:int", "1\n2")
               other = lines[2]
               load("v:int", "5\n6")
               columns.twice, columns[11001] = 11001, function(line) return line.v * 2 end
               columns.plus, columns[10001] = 10001, function(line, n) return line.v + n end
               columns.bad, columns[11002] = 11002, function() error("boom", 0) end
               MB.CopyLine(other, lines[1]))");
    Expect({{"lines[2].twice, lines[2]:plus(1), other.twice", "12, 7, 10"}, {"other.bad", "error: boom"}});
}

TEST_F(LuaToMBTest, NoScriptReadsOutsideAColumn) {
    lua.Set("object", &GameObject::Create("Object"));
    lua.Run(R"(load("id:int a:int[] m:int:1", "1\t1#2\t3"); line = lines[1]; multi = line.m
               function as(module, object) debug.setmetatable(object, module) return object end)");
    // Cell rows outside the column give 0, while values of the wrong kind raise an error before
    // they are read as a column, line or array. The order matters: the rawset takes an entry out
    // of columns, and the calls to as change the metatables of multi and line for the cases that
    // follow.
    Expect({
        {"MB.GetCell(-1, columns.id), MB.GetCell(1, columns.id), MB.GetCell(-2^40, columns.id)", "0, 0, 0"},
        {"MB.GetCell(0, line)", "error: bad MBColumn size"},
        {"MB.GetCell(0, line.a)", "error: bad MBColumn size"},
        {"MB.GetCell(0, newproxy())", "error: bad MBColumn size"},
        {"MB.IdColumn.__len(5)", "error: bad MBColumn pointer"},
        {"MB.Index({}, 'id')", "error: bad MBLuaLine self pointer"},
        {"MB.Index(line.a, 'id')", "error: bad MBLuaLine size"},
        {"(pcall(MB.CopyLine, object, line))", "false"},
        {"MB.Array.__len(line)", "error: bad MBArray metatable pointer"},
        {"MB.ArrayMulti.__len(newproxy())", "error: bad MBArrayMulti metatable"},
        {"rawset(columns, 4, nil) and multi[0]", "error: bad MBColumn pointer"},
        {"as(MB.Array, multi)[0]", "error: bad MBArray self pointer"},
        {"as(MB.Array, line)[0]", "error: bad MBArray self pointer"},
        // An empty column has the size of a line.
        {"load('v:int', '') and MB.CopyLine(columns.v, line)", "error: bad MBLuaLine self pointer"},
    });
}

TEST_F(LuaToMBTest, BadDescriptionsAreLoggedAndGiveNothing) {
    // The third case shows that ignored fields still count: index 2 is ignored, which leaves one
    // usable field where two are expected.
    const std::pair<std::string, std::string_view> cases[] = {
        {"v:long", "bad field type : v.type=long"},
        {"m:int:1 m:int:3", "bad field index : m.index=3"},
        {"m:int:1 -m:int:2", "bad multi array index : name=m, index=1, count=2"},
    };
    for (const auto& [fields, error] : cases) {
        EXPECT_EQ(lua.Eval("load('" + fields + "', '1')"), "nil");
        EXPECT_THAT(log.TakeErrors(), ElementsAre(error, StartsWith("failed build table : json={")));
    }
    // LoadData returns no value at all here, hence the empty string, whereas load above returns
    // the nil it stored in count.
    EXPECT_EQ(lua.Eval("MB.LoadData('{', '')"), "");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("LuaToMB.RawTable failed LoadConfig : {\n")));
}

TEST_F(LuaToMBTest, LoadsShareArraysUntilClear) {
    // The description names the same file twice and skips two title lines, so the single data row
    // is loaded twice and the count is 2.
    test::TestContent()
        .Raw("t", R"({"fields": [{"name": "a", "type": "int[]"}], "files": ["t", "t"], "ignoreTitle": 2})")
        .Raw("broken", R"({"files": ["gone"]})")
        .Raw("mb/t", "title\ntitle\n1#2")
        .Start();
    // Holding the first array in kept stops it from being collected, so after MB.Clear the
    // comparison is between two live objects and can't match by a reused address.
    lua.Run("function array() return MB.Load('t').a[1] end; kept = array()");
    Expect({{"select(3, MB.Load('t'))", "2"},
            {"array() == kept, MB.Clear(), array() == kept", "true, nil, false"},
            {"MB.Load('broken')", ""}});
    EXPECT_THAT(log.TakeErrors(), ElementsAre("LuaToMB failed load table text : mb/gone"));
}

}  // namespace
}  // namespace veldrane
