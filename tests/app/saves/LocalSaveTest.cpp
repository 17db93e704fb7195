/*
 * Calls the LocalSave functions from Lua, compares each result as text, then reads the files to
 * see what reached the disk.
 */
#include "app/saves/LocalSave.h"
#include "app/saves/SaveFiles.h"
#include "support/Engine.h"
#include "support/LuaHost.h"

namespace veldrane::test {
namespace {

TEST(LocalSave, TheScriptsLibrary) {
    LuaHost lua({LocalSave::Register});
    const struct {
        const char* call;
        const char* result;
    } cases[] = {
        {"LocalSave.GetFruitsGameSave()", "false"},
        {"LocalSave.SyncLoadDataStream('{\"LevelSave\":\"synced\"}')", "true"},
        {"LocalSave.GetFruitsGameSave()", "true, synced"},
        {"LocalSave.SyncLoadDataStream('{\"other\":1}')", "true"},
        {"LocalSave.SyncLoadDataStream('not json')", "false"},
        {"LocalSave.SyncLoadDataStream('')", "false"},
        {"LocalSave.GetFruitsGameSave()", "true, synced"},
        {"LocalSave.GetUpLoadStream()", R"({"LevelSave":"synced"})"},
        {"LocalSave.FruitsGameSaveToJson('stored')", ""},
    };
    // The rows share one state, so their order matters: "synced" must outlive the JSON without a
    // save key, which still returns true, and the two texts that return false.
    for (const auto& [call, result] : cases) EXPECT_EQ(lua.Eval(call), result) << call;
    // Only memory changes on a sync; the handed-over text is written.
    EXPECT_EQ(ReadAsNewRun(), "stored");
}

}  // namespace
}  // namespace veldrane::test
