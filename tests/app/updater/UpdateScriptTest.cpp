/*
 * Checks how UpdateScript turns what a Lua update script does into a verdict. DoLoadUpdate takes
 * the script and an optional extra one, Run executes the script, and each Poll asks its
 * onDownloadFinished for an answer. Verdicts drives that sequence and joins the names into one
 * string for the table of cases.
 */
#include "app/updater/UpdateScript.h"
#include "support/Engine.h"

namespace veldrane::test {
namespace {

using Verdict = UpdateScript::Verdict;

std::string Name(Verdict verdict) {
    // Indexed by the enum's value, so the names must keep the order of Verdict.
    constexpr const char* kNames[] = {"pending", "finished", "retry", "stop"};
    return kNames[static_cast<int>(verdict)];
}

// What the updater makes of a script: "unloaded", or the verdicts of its run and of its polls until one is final.
std::string Verdicts(std::string_view script, const std::optional<std::string>& extra = std::nullopt) {
    UpdateScript state;
    if (!state.DoLoadUpdate(script, extra)) return "unloaded";
    std::string verdicts = Name(state.Run());
    // Only the latest verdict, at the end of the string, decides whether to go on; ten polls bound
    // a script that never settles.
    for (int poll = 0; poll < 10 && verdicts.ends_with("pending"); ++poll) verdicts += " " + Name(state.Poll());
    return verdicts;
}

TEST(UpdateScript, TheScriptsVerdicts) {
    const struct {
        const char* script;
        const char* verdicts;
    } cases[] = {
        {"function onDownloadFinished() return 0 end", "pending finished"},
        {"onDownloadFinished = 0", "pending finished"},
        {"function onDownloadFinished() return 1.9 end", "pending retry"},
        {"function onDownloadFinished() return 2 end", "pending stop"},
        {"function onDownloadFinished() return 'done' end", "pending stop"},
        {"function onDownloadFinished() end", "pending stop"},
        {"", "pending stop"},
        {"n = 0 function onDownloadFinished() n = n + 1 if n < 3 then return function() end end return 0 end",
         "pending pending pending finished"},
        {"function onDownloadFinished() return function() error('x') end end", "pending stop"},
        {"function onDownloadFinished() error('broken') end", "pending stop"},
        {"error('at once')", "stop"},
        // The chunk itself is called for no results: what it returns is not a verdict.
        {"return 0", "pending stop"},
        {"this is not Lua", "unloaded"},
    };
    // Numbers lose their fraction, so 1.9 is a retry like 1. A returned function is called within
    // the same poll and means "ask again" unless it raises an error: the script that counts n
    // gives one at 1 and 2, then 0 at 3, hence three times pending with Run's own.
    for (const auto& [script, verdicts] : cases) EXPECT_EQ(Verdicts(script), verdicts) << script;
    // The extra script already runs during the load, so its error fails the load, and its globals
    // are there for the main script.
    EXPECT_EQ(Verdicts("function onDownloadFinished() return 0 end", "error('extra')"), "unloaded");
    EXPECT_EQ(Verdicts("function onDownloadFinished() return k end", "k = 0"), "pending finished");
}

TEST(UpdateScript, LongPollingLeavesTheStackAsItWas) {
    UpdateScript state;
    ASSERT_TRUE(state.DoLoadUpdate("function onDownloadFinished(a, b) return function() end end", std::nullopt));
    EXPECT_EQ(state.Run(), Verdict::Pending);
    // Even one value left behind by each poll would pile up 20000 deep on the Lua stack.
    for (int poll = 0; poll < 20000; ++poll) ASSERT_EQ(state.Poll(), Verdict::Pending) << poll;
}

TEST(UpdateScript, ARetryKeepsTheGlobals) {
    UpdateScript state;
    const char* script = "rounds = (rounds or 0) + 1 function onDownloadFinished() return rounds < 2 and 1 or 0 end";
    ASSERT_TRUE(state.DoLoadUpdate(script, std::nullopt));
    state.Run();
    EXPECT_EQ(state.Poll(), Verdict::Retry);
    // Loading into the same state finds rounds at 1 and makes it 2, so the answer changes from 1
    // to 0.
    ASSERT_TRUE(state.DoLoadUpdate(script, std::nullopt));
    state.Run();
    EXPECT_EQ(state.Poll(), Verdict::Finished);
}

}  // namespace
}  // namespace veldrane::test
