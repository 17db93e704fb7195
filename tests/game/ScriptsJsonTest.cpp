// The sample game's JSON codec, as the build packed it: the player's save goes through it at every change.
#include "support/GameContent.h"
#include "support/LuaHost.h"

#include <gmock/gmock.h>

namespace veldrane {
namespace {

using testing::HasSubstr;

// Gives each test a fresh Lua state in which the packed codec has run, so that its Json table is
// there for the expressions the tests evaluate.
class ScriptsJsonTest : public testing::Test {
protected:
    ScriptsJsonTest() {
        test::StartGameContent();
        const std::optional<std::string> script = Orlin::AssetBundleManager::ABLoadText("lua/src/core/json", ".bytes");
        // Fatal assertions return from their function with a value, which a constructor cannot do,
        // so a missing script is only recorded here and an empty chunk is run in its place.
        if (!script) ADD_FAILURE() << "the archive has no lua/src/core/json";
        lua.Run(script.value_or(""));
    }

    test::LuaHost lua;
};

TEST_F(ScriptsJsonTest, WritesValuesAsJson) {
    // An empty table could be an array or an object; it is written as an array. Where an
    // expression gives several values, Eval joins them with a comma and a space.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Json.Encode({})", "[]"},
        {"Json.Encode({1, 2, 3})", "[1,2,3]"},
        // Keys in order, so that one save always gives one text.
        {"Json.Encode({b = 1, a = {true, false}})", R"({"a":[true,false],"b":1})"},
        {"Json.Encode(-3), Json.Encode(0.5)", "-3, 0.5"},
        {R"(Json.Encode("say \"hi\"\\\n"))", R"("say \"hi\"\\\n")"},
        {R"(Json.Encode("\1"))", R"("\u0001")"},
        {"Json.Encode(3000000000)", "3000000000"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(lua.Eval(expression), expected) << expression;
}

TEST_F(ScriptsJsonTest, ReadsBackWhatItWrote) {
    // saved and loaded are globals on purpose: a local would be gone when the later Eval calls
    // run.
    lua.Run(R"(
        local save = { levels = { { stars = 3, score = 1200 }, { stars = 0, score = 0 } },
                       items = { coins = 500, bomb = 2 }, values = { noAds = true, bills = { ["k 1"] = true } } }
        saved = Json.Encode(save)
        loaded = Json.Decode(saved))");
    EXPECT_EQ(lua.Eval("loaded.levels[1].stars, loaded.levels[2].score, #loaded.levels"), "3, 0, 2");
    EXPECT_EQ(lua.Eval(R"(loaded.items.coins, loaded.values.noAds, loaded.values.bills["k 1"])"), "500, true, true");
    // Texts are compared because two Lua tables with the same contents are not equal. This works
    // only while keys are written in a fixed order.
    EXPECT_EQ(lua.Eval("Json.Encode(loaded) == saved"), "true");
    EXPECT_EQ(lua.Eval(R"(unpack(Json.Decode(' [1, -2.5e1, "x\\u0041\\t", false] ')))"), "1, -25, xA\t, false");
}

TEST_F(ScriptsJsonTest, RefusesTextThatIsNotJson) {
    // Characters count from 1. An input that stops short is reported one past its end, as 2 for a
    // lone brace, but an open string at its first quote.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{", "character 2: a key that is not a string"},       {"[1,]", "character 4: an unexpected character"},
        {R"({"a" 1})", "character 6: a missing colon"},         {"[1] x", "character 5: more after the end"},
        {R"("abc)", "character 1: a string that does not end"}, {R"(["\q"])", "character 3: a bad escape"},
        {"", "character 1: an unexpected character"},
    };
    for (const auto& [text, message] : cases) {
        // Passed as a global, the text needs no escaping for its quotes and backslashes.
        lua.Set("kText", std::string(text));
        EXPECT_THAT(lua.Eval("Json.Decode(kText)"), HasSubstr(message)) << text;
    }
}

// Items are read one at a time, so that those after the last one wanted are never read: a fault there does not show.
TEST_F(ScriptsJsonTest, ReadsTheItemsOfAnArrayOneAtATime) {
    // pcall catches only what Json.Items refuses at the call. A fault met later, inside the loop,
    // leaves firstItems as an error, and Eval returns its message. The index comes first in the
    // loop because Lua stops at a nil first value, so a null item cannot end it.
    lua.Run(R"(
        function firstItems(text, key, count)
            local ok, items = pcall(Json.Items, text, key)
            if not ok then return items end
            local read = {}
            for index, item in items do
                read[#read + 1] = index .. "=" .. Json.Encode(item)
                if index == count then break end
            end
            return #read > 0 and table.concat(read, " ") or "none"
        end)");
    // The number is how many items to read before stopping; 9 is more than any case holds, so it
    // reads to the end. The same text with a stray comma passes with 2 but fails with 9, at the
    // bracket, character 19.
    const std::tuple<std::string_view, int, std::string_view> cases[] = {
        {R"({"a": {"x": [1]}, "levels": [{"t": 1}, [2, 3], "s", null]})", 9, R"(1={"t":1} 2=[2,3] 3="s" 4=null)"},
        {R"( { "levels" : [] } )", 9, "none"},
        {R"({"levels": [1, 2, ]})", 2, "1=1 2=2"},
        {R"({"levels": [1, 2, ]})", 9, "character 19: an unexpected character"},
        {R"({"levels": [1 2]})", 9, "character 15: a missing comma"},
        {R"({"other": []})", 9, "no array under \"levels\""},
        {R"({"levels": {}})", 9, "no array under \"levels\""},
        {R"([])", 9, "character 1: not an object"},
    };
    for (const auto& [text, count, expected] : cases) {
        lua.Set("kText", std::string(text));
        EXPECT_THAT(lua.Eval(fmt::format(R"(firstItems(kText, "levels", {}))", count)), HasSubstr(expected)) << text;
    }
}

TEST_F(ScriptsJsonTest, RefusesValuesThatJsonCannotHold) {
    // Eval takes an expression, so the statements that build the table are wrapped in a function
    // called on the spot. Without the check, encoding a table that holds itself would never reach
    // an end.
    EXPECT_THAT(lua.Eval("(function() local t = {} t.t = t return Json.Encode(t) end)()"),
                HasSubstr("contains itself"));
    // In Lua 0 / 0 raises no error but gives NaN, so the encoder itself has to refuse it.
    EXPECT_THAT(lua.Eval("Json.Encode(0 / 0)"), HasSubstr("no NaN"));
    EXPECT_THAT(lua.Eval("Json.Encode({[{}] = 1})"), HasSubstr("keys must be strings"));
    EXPECT_THAT(lua.Eval("Json.Encode(print)"), HasSubstr("cannot hold a function"));
}

}  // namespace
}  // namespace veldrane
