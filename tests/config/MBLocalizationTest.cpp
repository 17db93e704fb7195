/*
 * Tests the lookup of translated texts and assets by zone, with en_us filling in for what the
 * chosen zone lacks. Start writes text files for three zones together with a packaged and a saved
 * zone name, then initialises the class. The tests read texts through Find, switch zones with
 * RetryLoad, and load files for Lua and loose text arrays.
 */
#include "config/MBLocalization.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

#include <gmock/gmock.h>

namespace veldrane {
namespace {

using namespace testing;

class MBLocalizationTest : public Test {
protected:
    // The zone files have to be in place before Init runs. In the English menu the title occurs
    // twice, and the later line wins, so "Play" is the text to expect.
    void Start(const std::string& packagedZone, std::string_view savedZone) {
        test::TestContent()
            .Raw("l10n-stable/l10n-config", packagedZone)
            .Raw("l10n-stable/en_us/text/menu",
                 "title\tOld\ntitle\tPlay\tnote\nhelp\tOne\\nTwo\nb.c\tDotted\nalone\n\tNo key")
            .Raw("l10n-stable/en_us/text/shop", "buy\tBuy")
            .Raw("l10n-stable/zh_cn/text/menu", "title\t开始\nalone")
            .Raw("l10n-stable/ja_jp/text/menu", "title\tあそぶ")
            .Texture("l10n-stable/zh_cn/file/ui/Banner.big")
            .Start();
        Files::MakeFolder(Application::persistentDataPath + "/cfg");
        Files::Replace(Application::persistentDataPath + "/cfg/l10n.db", savedZone);
        MBLocalization::Init();
    }

    test::LogCapture log;
};

TEST_F(MBLocalizationTest, TheZoneOverridesEnglishKeyByKey) {
    EXPECT_EQ(MBLocalization::Find("menu.title"), std::nullopt);
    // A packaged zone of nothing but white space counts as none, so the saved zh_cn is used.
    Start(" \n", "zh_cn");
    // The id is split at its first dot, so "menu.b.c" is the key "b.c" in menu. A key without text
    // gives an empty result, while an unknown one gives back the id itself.
    const std::pair<std::string_view, MBLocalization::Text> cases[] = {
        {"menu.title", "开始"}, {"menu.help", "One\nTwo"},  {"menu.b.c", "Dotted"},
        {"shop.buy", "Buy"},    {"menu.alone", {}},         {"", {}},
        {"menu.", "menu."},     {"menu.none", "menu.none"}, {"title", "title"},
        {".x", ".x"},           {"gone.a", "gone.a"},       {"gone.b", "gone.b"},
    };
    for (const auto& [id, text] : cases) EXPECT_EQ(MBLocalization::Find(id), text) << id;
    // Two ids ask for the file gone, but there is one error, so a failed file is not tried again.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("failed load gui text file l10n-stable/en_us/text/gone"));
}

TEST_F(MBLocalizationTest, ThePackagedZoneWinsUntilTheZoneIsSwitched) {
    // The line break behind the packaged name is ignored. This zone has no banner, so the asset
    // name comes back unchanged.
    Start("ja_jp\r\n", "zh_cn");
    EXPECT_EQ(MBLocalization::Find("menu.title"), "あそぶ");
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("ui/banner"), "ui/banner");

    MBLocalization::RetryLoad("zh_cn");
    MBLocalization::RetryLoad("ZH_CN");
    EXPECT_EQ(MBLocalization::instance->ZoneName(), "zh_cn");
    EXPECT_EQ(MBLocalization::Find("menu.title"), "开始");
    // The name is matched without regard to case, and the result has the spelling and ending of
    // the real file.
    EXPECT_EQ(MBLocalization::MakeLangAssetUri("ui/banner"), "l10n-stable/zh_cn/file/ui/Banner.big");

    // No files exist for this zone, so the English text is used.
    MBLocalization::RetryLoad("xx_xx");
    EXPECT_EQ(MBLocalization::Find("menu.title"), "Play");
}

TEST_F(MBLocalizationTest, LuaGetsOneZonesFileAlone) {
    Start("zh_cn", "");
    const test::LuaHost lua;
    for (const std::string_view name : {"menu", "shop", "gone"}) {
        EXPECT_EQ(MBLocalization::LoadLuaTextFile(lua.L(), name), name != "gone");
        RawSetField(lua.L(), LUA_GLOBALSINDEX, name);
    }
    // Unlike Find, this doesn't merge: help is nil because the zh_cn menu lacks it, while shop
    // comes from English as a whole file.
    EXPECT_EQ(lua.Eval("menu.title, menu.help, menu.alone, shop.buy"), "开始, nil, , Buy");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("failed load ui lua text file l10n-stable/en_us/text/gone"));
}

TEST_F(MBLocalizationTest, TwoTextsMergeIntoOneArray) {
    // On equal keys the second text wins, and keys found just in the first one are kept. An id
    // works with or without the "update." prefix, and a null array gives the id back.
    const MBLocalization::TextArray texts = MBLocalization::LoadTextArray("k\tone\nj\tkept", "k\ttwo");
    EXPECT_EQ(MBLocalization::Find(&texts, "update.k"), "two");
    EXPECT_EQ(MBLocalization::Find(&texts, "j"), "kept");
    EXPECT_EQ(MBLocalization::Find(nullptr, "update.k"), "update.k");
}

}  // namespace
}  // namespace veldrane
