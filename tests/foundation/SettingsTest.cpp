/*
 * Checks that settings survive the trip to their JSON file and back, and that a bad file or a
 * failed write does no more than log an error. GameGlobal changes the values, OnBeginScene loads
 * them and allows saving, and the tests compare the file's text. The JSON helpers below are tested
 * on their own.
 */
#include "foundation/GameGlobal.h"
#include "foundation/settings/JsonGamePrefs.h"
#include "foundation/settings/JsonHelper.h"
#include "platform/core/Application.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace veldrane {
namespace {

using namespace testing;

class SettingsTest : public Test {
protected:
    void WriteFile(std::string_view text) const {
        // The folder must exist before the file can be put in it.
        Files::MakeFolder(UJsonBaseC::ConfigDir());
        Files::Replace(file, text);
    }

    const std::string file = Application::persistentDataPath + "/cfg/JsonGamePrefs.db";
    test::LogCapture log;
};

TEST_F(SettingsTest, ChangesAreSavedAtOnceButOnlyAfterTheFirstScene) {
    // Too early to be saved, and lost: the file below has mEnableSound as true.
    GameGlobal::SetSoundEnable(false);
    GameGlobal::OnBeginScene();
    EXPECT_FALSE(Files::Exists(file));

    GameGlobal::SetVoiceEnable(false);
    // Volumes are stored as whole hundredths. 0.29f lies just below 0.29 and must still give 29;
    // 1.5 is not capped, and NAN becomes 0.
    GameGlobal::SetMusicVolume(0.29f);
    GameGlobal::SetSoundVolume(1.5f);
    GameGlobal::SetVoiceVolume(NAN);
    EXPECT_EQ(Files::Read(file), R"({"mEnableMusic":true,"mEnableSound":true,"mEnableVoice":false,)"
                                 R"("mMusicVolume":29,"mSoundVolume":150,"mVoiceVolume":0})");
}

TEST_F(SettingsTest, AFileOverwritesOnlyTheKeysThatItHas) {
    // Starts with a UTF-8 byte order mark, which the reader must skip, and has a key that it must
    // ignore.
    WriteFile("\xEF\xBB\xBF{\"mMusicVolume\":30,\"unknown\":1}");
    GameGlobal::OnBeginScene();
    EXPECT_FLOAT_EQ(GameGlobal::GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(GameGlobal::GetSoundVolume(), 1);
}

TEST_F(SettingsTest, ADamagedFileGivesTheDefaults) {
    WriteFile(R"({"mEnableMusic":false,"mMusicVol)");
    GameGlobal::OnBeginScene();
    // The file says false before it breaks off, so nothing read from a damaged file is kept.
    EXPECT_TRUE(GameGlobal::GetMusicEnable());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("UJsonBaseC error : ")));
}

TEST_F(SettingsTest, AWriteThatIsCutShortLeavesTheOldFile) {
    WriteFile("{}");
    GameGlobal::OnBeginScene();
    Files::SetWriteProbe([](const std::string&, WriteStep step) {
        // Fails the write at its flush, before the new text may replace the old file.
        if (step == WriteStep::Flush) Fail("disk full");
    });
    GameGlobal::SetMusicEnable(false);
    EXPECT_EQ(Files::Read(file), "{}");
    // The setting still changes in memory, although it could not be saved.
    EXPECT_FALSE(GameGlobal::GetMusicEnable());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("disk full")));
}

TEST_F(SettingsTest, TheLastGuardSaves) {
    JsonGamePrefs& prefs = JsonGamePrefs::GetInstance();
    {
        const auto outer = prefs.guard();
        prefs.guard().Dispose();
        // Neither the inner guard's end nor an explicit Flush writes while the outer guard is
        // alive.
        prefs.Flush();
        EXPECT_FALSE(Files::Exists(file));
    }
    EXPECT_TRUE(Files::Exists(file));
}

TEST(JsonHelper, WrapsListsAndDictionaries) {
    EXPECT_EQ(JsonHelper::Serialize(std::vector<int>()), R"({"target":[]})");
    EXPECT_THAT(JsonHelper::GetJsonArray<int>(R"({"target":[3,4]})"), ElementsAre(3, 4));

    using Names = std::map<int, std::string>;
    EXPECT_EQ(JsonHelper::Serialize(Names{{1, "a"}, {2, "b"}}), R"({"keys":[1,2],"values":["a","b"]})");
    const auto read = JsonHelper::ReaderFromMemory<JsonHelper::Serialization<Names>>;
    // Keys and values pair up by position as far as the shorter list goes, so key 3 is dropped. A
    // repeated key throws.
    EXPECT_THAT(read(R"({"keys":[1,2,3],"values":["a","b"]})").ToDictionary(), ElementsAre(Pair(1, "a"), Pair(2, "b")));
    EXPECT_THROW(read(R"({"keys":[1,1],"values":["a","b"]})"), ClientException);

    test::LogCapture log;
    EXPECT_EQ(JsonHelper::Reader("missing.json"), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("JsonHelper.Reader, err: ")));
}

TEST(JsonHelper, IndentsOutsideStringsOnly) {
    // The escaped quote does not end the string, so the comma and brace after it cause no line
    // break; the escaped backslash leaves the next quote free to close it.
    EXPECT_EQ(JsonHelper::FormatJson(R"({"a":[1,2],"b":"x\",{\\"})"), R"({
    "a": [
        1,
        2
    ],
    "b": "x\",{\\"
})");
    // The second brace closes more than was opened.
    EXPECT_THROW(JsonHelper::FormatJson("{}}"), ClientException);
}

}  // namespace
}  // namespace veldrane
