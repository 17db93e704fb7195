#include "app/device/qv_gameware.h"
#include "app/device/qv_zlib.h"
#include "app/plugin/iap.h"
#include "platform/core/Application.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/services/standins/StandIn.h"
#include "support/Engine.h"

#include <filesystem>

namespace veldrane::test {
namespace {

using testing::ElementsAre;

TEST(GamewareTimeTest, GameTimeCountsFromEightInTheMorningOfTheEpoch) {
    using namespace std::chrono;
    EXPECT_EQ(qv_gameware::DateTimeToInt(system_clock::time_point(hours(8))), 0);
    EXPECT_EQ(qv_gameware::DateTimeToInt(system_clock::time_point(hours(8) + milliseconds(1999))), 1);
    EXPECT_EQ(qv_gameware::DateTimeToInt(system_clock::time_point(hours(7) + milliseconds(500))), -3599);

    EXPECT_EQ(qv_gameware::YMD_TimeIntToStr(0), "1970-01-01");
    EXPECT_EQ(qv_gameware::HM_TimeIntToStr(0), "08:00");
    EXPECT_EQ(qv_gameware::HMS_TimeIntToStr(86400 + 3661), "1970-01-02 09:01");
    EXPECT_EQ(qv_gameware::TimeIntToStr(-8 * 3600), "01-01 00:00");
    qv_gameware::nLocalTimeDiff = -28800;
    EXPECT_EQ(qv_gameware::HM_TimeIntToStr(0), "00:00");
}

TEST(GamewareTimeTest, TheDailyResetFallsWhenTheDayBeginsOnUtcPlusEight) {
    // Offset of the device from UTC+8 -> local hour and minute.
    const std::tuple<int, int, int> cases[] = {
        {-28800, 16, 0}, {3600, 1, 0}, {0, 0, 0}, {-1800, 0, -30}, {5400, 1, 30}, {-63000, 7, -30}, {-3600, 23, 0},
    };
    for (const auto& [offset, hour, minute] : cases) {
        qv_gameware::nLocalTimeDiff = offset;
        int h = -1;
        int m = -1;
        qv_gameware::GetDailyResetTick(h, m);
        EXPECT_EQ(std::pair(h, m), std::pair(hour, minute)) << offset;
    }
}

TEST(GamewareTextTest, ListsKeepEmptyItemsAsZero) {
    EXPECT_THAT(qv_gameware::load_int("1**-3"), ElementsAre(1, 0, -3));
    EXPECT_THAT(qv_gameware::load_int_dot("4,"), ElementsAre(4, 0));
    EXPECT_THAT(qv_gameware::load_int(""), testing::IsEmpty());
    EXPECT_THAT(qv_gameware::load_float("(1.5)*2*"), ElementsAre(1.5f, 2.0f, 0.0f));
    EXPECT_THAT(qv_gameware::load_string_dot("a,,b"), ElementsAre("a", "", "b"));
    EXPECT_EQ(qv_gameware::cast_0(""), "0");
    EXPECT_THROW(qv_gameware::load_int("1*2x"), ClientException);
}

TEST(GamewareTextTest, NumbersAndBytesAsTexts) {
    EXPECT_FLOAT_EQ(qv_gameware::FixFloat(1.239f, 2), 1.23f);
    EXPECT_FLOAT_EQ(qv_gameware::FixFloat(-1.239f, 1), -1.2f);
    EXPECT_EQ(qv_gameware::UrlEncode("a\n\xff"), "%61%0a%ff");
    EXPECT_EQ(qv_gameware::IPToStr(0x0100007F), "127.0.0.1");
    EXPECT_EQ(qv_gameware::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(qv_gameware::BytesToStr(std::string_view("ab\0cd", 5)), "ab");
    for (const auto& [text, plain] : {std::pair("Ab9", true), {"", false}, {"a b", false}, {"\xc3\xa9", false}}) {
        EXPECT_EQ(qv_gameware::IsNumOrLetter(text), plain) << text;
    }
}

TEST(GamewareTextTest, CompressedTextsGoBothWays) {
    EXPECT_EQ(qv_gameware::StrCompress(""), "eJwDAAAAAAE=");
    EXPECT_EQ(qv_gameware::StrUncompress("eJwDAAAAAAE="), "");
    // Bytes that do not shrink need more room than their own length, and this many more than 64 bytes of it.
    std::string noise;
    for (uint32_t state = 1; noise.size() < 300'000;) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        noise += static_cast<char>(1 + state % 255);
    }
    EXPECT_EQ(qv_gameware::StrUncompress(qv_gameware::StrCompress(noise)), noise);
    EXPECT_EQ(qv_zlib::Zip::Uncompress(qv_zlib::Zip::Compress(noise)), noise);
    EXPECT_EQ(qv_gameware::StrUncompress("AAAA"), "");
    EXPECT_THROW(qv_gameware::StrUncompress("not base64!"), ClientException);
}

TEST(GamewareTextTest, TheZlibWrappersReportWhatWentWrong) {
    const std::string stream = qv_zlib::Zip::Compress(std::string(1000, 'x'));
    EXPECT_EQ(qv_zlib::getplainsize(stream, 128), 1000);
    EXPECT_EQ(qv_zlib::getplainsize(stream.substr(0, stream.size() - 1), 128), -1);
    std::string small(999, '\0');
    EXPECT_LE(qv_zlib::uncompress(stream, small), 0);
    std::string tiny(4, '\0');
    EXPECT_LE(qv_zlib::compress(std::string(100, 'y'), tiny, 9), 0);
}

TEST(GamewareNetTest, TheEchoRequestCarriesItsChecksum) {
    qv_gameware::IcmpPacket packet{.Type = 8, .Identifier = 45};
    packet.Data.assign(24, '#');
    std::string bytes;
    ASSERT_EQ(qv_gameware::Serialize(packet, bytes, 32, 24), 32);
    EXPECT_EQ(qv_gameware::Serialize(packet, bytes, 31, 24), -1);
    // 0x0008 + 0x002D + 12 x 0x2323 = 0x1A5D9, folded 0xA5DA, complemented.
    const std::vector<uint16_t> words = {0x0008, 0,      0x002D, 0,      0x2323, 0x2323, 0x2323, 0x2323,
                                         0x2323, 0x2323, 0x2323, 0x2323, 0x2323, 0x2323, 0x2323, 0x2323};
    EXPECT_EQ(qv_gameware::checksum(words, 16), 0x5A25);
    packet.CheckSum = 0x5A25;
    qv_gameware::Serialize(packet, bytes, 32, 24);
    EXPECT_EQ(bytes.substr(0, 8), std::string_view("\x08\x00\x25\x5a\x2d\x00\x00\x00", 8));
}

// On the loopback a raw socket also sees its own request go out, which is no answer.
TEST(GamewareNetTest, TheLoopbackAnswersAnEchoWhereTheSystemAllowsOne) {
    EXPECT_EQ(qv_gameware::MyPing("no-such-host.invalid", 100), -1);
    for (const auto ping : {&qv_gameware::MyPing, &qv_gameware::Ping}) {
        try {
            EXPECT_GE(ping("127.0.0.1", 1000), 0);
        } catch (const ClientException& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("no socket"));
        }
    }
}

TEST(GamewareNetTest, AUdpProbeNeedsANumberForItsPort) {
    EXPECT_THROW(qv_gameware::MyPingByUDP("localhost:http", 100), ClientException);
    EXPECT_EQ(qv_gameware::MyPingByUDP("localhost", 100), -1);
    EXPECT_EQ(qv_gameware::MyPingByUDP("no-such-host.invalid:53", 100), -1);
    EXPECT_EQ(qv_gameware::gethostip("10.1.2.3"), "10.1.2.3");
    EXPECT_EQ(qv_gameware::gethostip("localhost"), "127.0.0.1");
}

TEST(GamewareDeviceTest, LanguageCodesAreTheGamesOwn) {
    const std::pair<SystemLanguage, std::string_view> cases[] = {
        {SystemLanguage::Japanese, "jp"}, {SystemLanguage::Korean, "kor"}, {SystemLanguage::Romanian, "rom"},
        {SystemLanguage::English, "en"},  {SystemLanguage::Other, "en"},   {SystemLanguage::ChineseSimplified, "cht"},
    };
    for (const auto& [language, code] : cases) {
        SystemInfo::language = language;
        EXPECT_EQ(qv_gameware::GetCurLang(), code) << static_cast<int>(language);
    }
    iap::Init();
    ClientSettings::Get().standIns.isCN = 1;
    SystemInfo::language = SystemLanguage::ChineseTraditional;
    EXPECT_EQ(qv_gameware::GetCurLang(), "zh");
}

TEST(GamewareDeviceTest, TheAdvertisingIdComesFirst) {
    EXPECT_EQ(qv_gameware::DeviceIMEI(), "3-desktop-device");
    ClientSettings::Get().standIns.advertisingId = "gaid";
    EXPECT_EQ(qv_gameware::DeviceIMEI(), "1-gaid");
}

struct Listener final : Behaviour {
    static void Describe(Type<Listener>& type) { type.Base<Behaviour>().Method("Note", &Listener::Note); }
    void Note(std::string text) { heard.push_back(std::move(text)); }
    std::vector<std::string> heard;
};

TEST(GamewareDeviceTest, StringCommandsReachObjectsThePluginAndTheBrowser) {
    iap::Init();
    const Ref<Listener> listener = GameObject::Create("listener").AddComponent<Listener>();
    StandIn::TakeCalls();
    qv_gameware::doStrCmd("cmd listener,Note,a,b");
    qv_gameware::doStrCmd("cmd listener,Note");
    qv_gameware::doStrCmd("cmd listener");
    qv_gameware::doStrCmd("apicmd getDebug,x,y");
    qv_gameware::doStrCmd("apicmd restore");
    qv_gameware::doStrCmd("url https://example.com/?a b");
    qv_gameware::doStrCmd("msg hello");
    EXPECT_THAT(listener->heard, ElementsAre("a,b", ""));
    EXPECT_THAT(StandIn::TakeCalls(),
                ElementsAre("cmd_google(getDebug, x,y)", "cmd_google(restore, )", "OpenUrl(https://example.com/?a b)"));
    EXPECT_FALSE(Application::quitRequested);
    qv_gameware::doStrCmd("qrl https://example.com");
    EXPECT_TRUE(Application::quitRequested);
}

// ---- Files.

std::string Raw(const std::string& name) { return Files::Read(qv_gameware::GetCachePath() + name); }

TEST(GamewareFileTest, EachLayerReadsBackAndTheCipherKeepsTheLength) {
    const std::string text = "Grüße, 世界 " + std::string(200, 'z');
    for (const bool compress : {false, true}) {
        for (const bool cipher : {false, true}) {
            qv_gameware::WriteFile("f.txt", text, compress, cipher);
            EXPECT_EQ(qv_gameware::ReadFile("f.txt", compress, cipher), text) << compress << cipher;
        }
    }
    qv_gameware::WriteFile("f.txt", text, false, true);
    EXPECT_EQ(Raw("f.txt").size(), text.size());
    EXPECT_NE(Raw("f.txt"), text);
    qv_gameware::WriteFile("plain.txt", text, false, false);
    EXPECT_EQ(Raw("plain.txt"), text);
}

TEST(GamewareFileTest, ACompressedFileMayBeLargerThanItsText) {
    std::string noise;
    for (uint32_t state = 7; noise.size() < 300'000;) {
        state = state * 1664525 + 1013904223;
        noise += static_cast<char>(1 + (state >> 24) % 255);
    }
    qv_gameware::WriteFile("noise.z", noise, true, false);
    EXPECT_GT(Raw("noise.z").size(), noise.size() + 64);
    EXPECT_EQ(qv_gameware::ReadFile("noise.z", true, false), noise);
}

TEST(GamewareFileTest, EdgesOfReading) {
    EXPECT_EQ(qv_gameware::ReadFile("missing.txt", true, true), "");
    qv_gameware::WriteFile("empty.txt", "", false, true);
    EXPECT_EQ(Raw("empty.txt"), "");
    EXPECT_EQ(qv_gameware::ReadFile("empty.txt", false, true), "");
    qv_gameware::WriteFile("zero.txt", std::string_view("ab\0cd", 5), false, true);
    EXPECT_EQ(qv_gameware::ReadFile("zero.txt", false, true), "ab");
    qv_gameware::WriteAllBytes("torn.z", "x\x9c garbage");
    EXPECT_EQ(qv_gameware::ReadFile("torn.z", true, false), "");
}

TEST(GamewareFileTest, EncipheredFilesAreTheOwnersAlone) {
    qv_gameware::WriteFile("secret.txt", "pin", false, true);
    const auto permissions = std::filesystem::status(qv_gameware::GetCachePath() + "secret.txt").permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(GamewareFileTest, TheKeyIsASetting) {
    qv_gameware::WriteFile("k.txt", "payload", false, true);
    ClientSettings::Get().fileCipherKey = "another-key";
    EXPECT_NE(qv_gameware::ReadFile("k.txt", false, true), "payload");
    qv_gameware::WriteFile("k.txt", "payload", false, true);
    EXPECT_EQ(qv_gameware::ReadFile("k.txt", false, true), "payload");
    const std::string settings = qv_gameware::GetCachePath() + "s.json";
    Files::Replace(settings, R"({"fileCipherKey": ""})");
    EXPECT_THROW(ClientSettings::Read(settings), ClientException);
}

TEST(GamewareFileTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    qv_gameware::WriteFile("keep.txt", "old", false, true);
    Files::SetWriteProbe([](const std::string&, WriteStep step) {
        if (step == WriteStep::Flush) throw ClientException("disk full");
    });
    EXPECT_THROW(qv_gameware::WriteFile("keep.txt", "new", false, true), ClientException);
    Files::SetWriteProbe({});
    EXPECT_EQ(qv_gameware::ReadFile("keep.txt", false, true), "old");
}

TEST(GamewareFileTest, CopiesReportFailure) {
    qv_gameware::WriteAllBytes("a.bin", "bytes");
    EXPECT_TRUE(qv_gameware::CopyCacheFile("a.bin", "b.bin"));
    EXPECT_EQ(Raw("b.bin"), "bytes");
    EXPECT_FALSE(qv_gameware::CopyCacheFile("none.bin", "c.bin"));
    EXPECT_FALSE(qv_gameware::CacheFileIsExists("c.bin"));
    EXPECT_EQ(qv_gameware::EnsureExistsPath(qv_gameware::GetCachePath() + "a.bin/sub"), std::nullopt);
}

}  // namespace
}  // namespace veldrane::test
