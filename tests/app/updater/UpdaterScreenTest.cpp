/*
 * Runs the updater screen end to end, from a bundle holding the screen's prefab and a Lua script
 * to the point where the game's start-up begins. Start() writes the archives and then spawns a
 * GameApp in Updater mode; after that, frames are run and the outcome is read from labels, logos,
 * the progress bar and the log. Anything a test wants in the update folder is put there before
 * Start(). Whether start-up was reached is told by the "[GameAppLoad]" note, so its absence counts
 * as well as its presence.
 */
#include "app/startup/GameApp.h"
#include "app/updater/GameUpdater.h"
#include "assets/AssetBundleUri.h"
#include "foundation/GameGlobal.h"
#include "platform/package/PackageWriter.h"
#include "platform/widgets/controls/Slider.h"
#include "platform/widgets/text/Label.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using testing::HasSubstr;

// The component's fields refer to children by name, so a child that is renamed has to be renamed
// in both places. The bar starts at 0, which makes a later reading of 0.5 something the run itself
// has set.
constexpr const char* kScreen = R"({"components": {"GameUpdater": {
        "m_VersionLabel": "Version", "m_ProgressText": "Percent", "m_PromptTitle": "Prompt", "m_ProgressBar": "Bar",
        "m_LOGO_zh": "Zh", "m_LOGO_us": "Us", "m_LOGO_jp": "Jp"}},
    "children": [
        {"name": "Version", "components": {"Label": {}}}, {"name": "Percent", "components": {"Label": {}}},
        {"name": "Prompt", "components": {"Label": {}}}, {"name": "Bar", "components": {"ProgressBar": {"value": 0}}},
        {"name": "Zh"}, {"name": "Us"}, {"name": "Jp"}]})";

// Reports progress, and finishes after two polls that ask for more time.
constexpr const char* kScript = R"(
    r2aux.FireProgress("Checking", 0.5)
    r2aux.SetVerInfo(r2aux.GetLocaleText("update.title") .. " " .. r2aux.GetConfig("route"))
    local polls = 0
    function onDownloadFinished()
        polls = polls + 1
        if polls < 3 then return function() end end
        return 0
    end)";

std::string UpdateBundle(std::string_view script) {
    return BundleBytes({{"GameUpdater.prefab", kScreen}, {"updateScript.txt", std::string(script)}});
}

// Holds the two values the script joins for the version label: "update.title" is the key "title"
// in the text file "update", and "route" comes from the "Pro" section. Together they give
// "Updating /r".
std::string VersionPackage() {
    PackageWriter package;
    package.AddRaw("update/clicfg", R"({"Pro": {"route": "/r"}})");
    package.AddRaw("update/l10n/en_us/text/update", "title\tUpdating\n");
    return package.Finish();
}

class UpdaterScreen : public testing::Test {
protected:
    void Start(std::string_view script) {
        TestContent()
            .ArchiveFile("vers-config.qom3", VersionPackage())
            .ArchiveFile("game_update.bytes", UpdateBundle(script))
            .Write();
        Spawn(R"({"components": {"GameApp": {"gamePlay": "Updater"}}})");
    }
    static GameUpdater* Screen() { return GameUpdater::mInstance.Get(); }

    LogCapture log;
};

TEST_F(UpdaterScreen, RunsTheScriptAndHandsOverToStartUp) {
    Start(kScript);
    RunFrames(3);
    ASSERT_TRUE(Screen());
    GameObject& screen = Screen()->GetGameObject();
    EXPECT_EQ(screen.GetTransform().Find("Prompt")->GetGameObject().GetComponent<Label>()->Text(), "Checking");
    EXPECT_EQ(screen.GetTransform().Find("Version")->GetGameObject().GetComponent<Label>()->Text(), "Updating /r");
    EXPECT_TRUE(screen.GetTransform().Find("Us")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.GetTransform().Find("Zh")->GetGameObject().ActiveSelf());

    // onDownloadFinished returns a function while polls is 1 or 2, and 0 once it reaches 3, so the
    // extra second has to leave room for three calls.
    RunSeconds(1);
    // The update's half of the bar is full, and the game's start-up has begun.
    EXPECT_FLOAT_EQ(screen.GetTransform().Find("Bar")->GetGameObject().GetComponent<ProgressBar>()->Value(), 0.5f);
    EXPECT_THAT(log.TakeNotes(), testing::Contains(HasSubstr("[GameAppLoad] basic init done")));
}

TEST_F(UpdaterScreen, AScriptThatDoesNotCompileStopsOnTheScreen) {
    Start("this is not Lua");
    // Twice the time that a good script is given to reach start-up, so a missing note is not just
    // a matter of waiting longer.
    RunSeconds(2);
    ASSERT_TRUE(Screen());
    EXPECT_THAT(log.TakeNotes(), testing::Not(testing::Contains(HasSubstr("[GameAppLoad]"))));
}

TEST_F(UpdaterScreen, ATornBundleInTheUpdateFolderGivesWayToTheArchives) {
    const std::string update = Orlin::AssetBundleUri::Get().m_dir_update;
    Files::MakeFolder(update);
    // This script raises an error if it is ever run, so reaching start-up shows that kScript from
    // the archives was used instead.
    const std::string bundle = UpdateBundle("error('from the update folder')");
    Files::Replace(update + "game_update.bytes", bundle.substr(0, bundle.size() / 2));
    Start(kScript);
    RunSeconds(1);
    ASSERT_TRUE(Screen());
    EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr("[GameUpdater]load update bundle failed.")));
    EXPECT_THAT(log.TakeNotes(), testing::Contains(HasSubstr("[GameAppLoad] basic init done")));
}

}  // namespace
}  // namespace veldrane::test
