/*
 * Checks which copy of vers-config.qom3 start-up believes, the archive's or the one in the update
 * folder, and what GameAppVers then answers from it. The fixture puts a package with the route
 * "/shipped" in the archive, and tests add one with "/updated" to the update folder, so the route
 * that comes back tells which copy was used. Signatures come from real Ed25519 keys, and folder
 * modes are changed with chmod. The remaining tests cover the clean-up on a new application
 * version, the choice of the fastest ping target and the comparison of version numbers.
 */
#include "app/net/LoopbackServer.h"
#include "app/startup/GameAppVers.h"
#include "app/updater/GameUpdater.h"
#include "assets/AssetBundleUri.h"
#include "foundation/GameGlobal.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Text.h"
#include "platform/device/Preferences.h"
#include "platform/device/SystemInfo.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <memory>

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

// Route and script both vary, so a test can tell two packages apart by either. The Japanese table
// lacks only_en, which makes the fall-back to English visible.
std::string VersionPackage(std::string_view route, std::string_view script) {
    PackageWriter package;
    package.AddRaw("update/clicfg", fmt::format(R"({{"Pro": {{"route": "{}", "empty": ""}}, "Dev": {{}}}})", route));
    package.AddRaw("update/updateScript", std::string(script));
    package.AddRaw("update/l10n/en_us/text/update", "title\tUpdating\nonly_en\tEnglish\n");
    package.AddRaw("update/l10n/ja_jp/text/update", "title\tJapanese\n");
    return package.Finish();
}

// An Ed25519 key pair, and signatures made with it.
class Signer {
public:
    Signer() : mKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free) {}

    // Gives the DER form of the public key as Base64 text, the form that
    // ClientSettings::updatePublicKey takes. With a null pointer passed in, i2d_PUBKEY allocates
    // the buffer itself, so it has to be freed with OPENSSL_free after the copy.
    std::string PublicKey() const {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(mKey.get(), &der);
        std::string text = ToBase64(std::string_view(reinterpret_cast<char*>(der), static_cast<size_t>(length)));
        OPENSSL_free(der);
        return text;
    }
    std::string Sign(std::string_view content) const {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // An Ed25519 signature is 64 bytes long, so the buffer can be sized before signing.
        std::string signature(64, '\0');
        size_t length = signature.size();
        // No digest is named, because Ed25519 does its own hashing; OpenSSL signs with it only in
        // the single EVP_DigestSign call, not through updates.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, mKey.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(content.data()), content.size());
        return signature;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> mKey;
};

class VersionConfig : public testing::Test {
protected:
    VersionConfig() {
        TestContent().ArchiveFile("vers-config.qom3", VersionPackage("/shipped", "shipped script")).Write();
        // The folder has to exist before PutUpdate writes into it.
        Files::MakeFolder(UpdateFolder());
    }

    static std::string UpdateFolder() { return Orlin::AssetBundleUri::Get().m_dir_update; }
    static void PutUpdate(const std::string& bytes) { Files::Replace(UpdateFolder() + "vers-config.qom3", bytes); }

    LogCapture log;
    // Kept as one value so that the bytes signed and the bytes put in the folder are the same.
    const std::string updated = VersionPackage("/updated", "updated script");
};

TEST_F(VersionConfig, TheArchiveCopyServesAloneAndFallsBackToIds) {
    SystemInfo::language = SystemLanguage::Japanese;
    ASSERT_TRUE(GameAppVers::LoadConfig());
    EXPECT_EQ(GameAppVers::mVersl10nName, "ja_jp");
    EXPECT_THAT(GameAppVers::Route("route"), Optional(std::string("/shipped")));
    EXPECT_THAT(GameAppVers::Route("missing"), std::nullopt);
    EXPECT_THAT(GameUpdater::scriptFile, Optional(std::string("shipped script")));
    // Texts are looked up in the system's language, then in English, and an id found in neither
    // comes back as it is.
    EXPECT_EQ(GameAppVers::GetLocaleText("update.title"), "Japanese");
    EXPECT_EQ(GameAppVers::GetLocaleText("update.only_en"), "English");
    EXPECT_EQ(GameAppVers::GetLocaleText("update.unknown"), "update.unknown");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(VersionConfig, AnUnsignedUpdateCopyCountsOnlyInAPrivateFolderWithoutAKey) {
    PutUpdate(updated);
    ASSERT_TRUE(GameAppVers::LoadConfig());
    EXPECT_THAT(GameAppVers::Route("route"), Optional(std::string("/updated")));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("accepted without a signature")));

    // Mode 0777 lets other users write to the folder. The same unsigned copy that was just
    // accepted is now refused, yet loading succeeds, with the archive's copy.
    chmod(UpdateFolder().c_str(), 0777);
    ASSERT_TRUE(GameAppVers::LoadConfig());
    EXPECT_THAT(GameAppVers::Route("route"), Optional(std::string("/shipped")));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("other users can write")));
    chmod(UpdateFolder().c_str(), 0755);
}

TEST_F(VersionConfig, WithAKeyOnlyASignedUpdateCopyCounts) {
    const Signer signer;
    ClientSettings::Get().updatePublicKey = signer.PublicKey();
    const std::string file = UpdateFolder() + "vers-config.qom3";
    const struct {
        const char* what;
        std::optional<std::string> signature;
        const char* route;
    } cases[] = {
        {"unsigned", std::nullopt, "/shipped"},
        {"signed by another key", Signer().Sign(updated), "/shipped"},
        {"a signature of other bytes", signer.Sign(updated + "x"), "/shipped"},
        {"signed", signer.Sign(updated), "/updated"},
    };
    for (const auto& [what, signature, route] : cases) {
        PutUpdate(updated);
        // Each case starts without a signature file, so its outcome rests on its own signature and
        // not on one left by the case before.
        Files::Delete(file + ".sig");
        if (signature) Files::Replace(file + ".sig", *signature);
        // A refused update copy is not a failed load: the call returns true in all four cases, and
        // only the route shows which copy won.
        ASSERT_TRUE(GameAppVers::LoadConfig()) << what;
        EXPECT_THAT(GameAppVers::Route("route"), Optional(std::string(route))) << what;
    }
    // Even signed, other users must not be able to swap it after the check: it is read from a private copy.
    chmod(UpdateFolder().c_str(), 0777);
    ASSERT_TRUE(GameAppVers::LoadConfig());
    EXPECT_THAT(GameAppVers::Route("route"), Optional(std::string("/updated")));
    chmod(UpdateFolder().c_str(), 0755);
}

TEST_F(VersionConfig, ATornUpdateCopyIsLoggedAndTheArchivesIsUsed) {
    // Half of the bytes stand for a file whose writing was cut short.
    PutUpdate(updated.substr(0, updated.size() / 2));
    ASSERT_TRUE(GameAppVers::LoadConfig());
    EXPECT_THAT(GameAppVers::Route("route"), Optional(std::string("/shipped")));
    EXPECT_THAT(log.TakeErrors(), testing::Not(IsEmpty()));
}

TEST_F(VersionConfig, AConfigWithoutThisBuildsRoutesStopsStartUp) {
    PackageWriter package;
    package.AddRaw("update/clicfg", R"({"Dev": {}})");
    PutUpdate(package.Finish());
    // The update copy is readable but has no "Pro" entry. That ends the load with false, although
    // the archive's copy, which has one, is still there: falling back is for a copy that can't be
    // used, not for one that lacks the routes.
    EXPECT_FALSE(GameAppVers::LoadConfig());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("RouteCfg == null   SignName:Pro"));
    // Now the update copy is empty and the content is written again without a package, so neither
    // place has a config to offer.
    PutUpdate("");
    TestContent().Write();
    EXPECT_FALSE(GameAppVers::LoadConfig());
    EXPECT_THAT(log.TakeErrors(), testing::Contains("load update config failed."));
}

TEST_F(VersionConfig, TheFirstRunOfAnApplicationVersionEmptiesTheUpdateFolder) {
    const std::string vers = Orlin::AssetBundleUri::Get().m_dir_vers;
    // The names cover several extensions and none, since the clean-up goes by file and not by
    // type. The folder "kept" shows that subfolders stay.
    for (const char* name : {"a.bytes", "b.qom3", "c", "d.txt"}) Files::Replace(UpdateFolder() + name, "x");
    Files::MakeFolder(UpdateFolder() + "kept");
    Files::MakeFolder(vers);
    Files::Replace(vers + "v.txt", "x");
    // A client version left by an earlier update has to be cleared too, as the files it described
    // are gone.
    Preferences::SetString(GameAppVers::mPrefsClientVer, "7");
    GameAppVers::CheckFirstRun();
    EXPECT_THAT(Files::List(UpdateFolder()), ElementsAre(testing::Field(&FileEntry::name, "kept")));
    EXPECT_THAT(Files::List(vers), IsEmpty());
    EXPECT_EQ(Preferences::GetString(GameAppVers::mPrefsClientVer), "");
    EXPECT_EQ(Preferences::GetString(GameAppVers::mPrefsAppVer), Orlin::AssetBundleUri::appVersion());

    // The same version again keeps what the update brought.
    Files::Replace(UpdateFolder() + "a.bytes", "x");
    GameAppVers::CheckFirstRun();
    EXPECT_TRUE(Files::Exists(UpdateFolder() + "a.bytes"));
}

TEST_F(VersionConfig, ThePingRouteChoicePointsRelativeRoutesAtTheFastestTarget) {
    EXPECT_FALSE(GameAppVers::PingByUDPAddr());
    // Both echoes run on this machine, so the config names one by address and the other as
    // "localhost"; the host that is chosen then tells which won. Replies after 60 and 10
    // milliseconds leave a clear gap, and "bad", whose port is not a number, must not spoil the
    // choice.
    const UdpEcho slow(std::chrono::milliseconds(60));
    const UdpEcho fast(std::chrono::milliseconds(10));
    PackageWriter package;
    package.AddRaw("update/clicfg",
                   fmt::format(R"({{"Pro": {{"rel": "/api", "full": "HTTPS://example.com/x", "none": null}},
                                   "Ping": {{"slow": "127.0.0.1:{}", "fast": "localhost:{}", "bad": "127.0.0.1:port"}}}})",
                               slow.Port(), fast.Port()));
    PutUpdate(package.Finish());
    ASSERT_TRUE(GameAppVers::LoadConfig());
    ASSERT_TRUE(GameAppVers::PingByUDPAddr());
    EXPECT_EQ(GameGlobal::OptIP, "localhost");
    EXPECT_THAT(GameAppVers::Route("rel"), Optional(std::string("http://localhost/api")));
    EXPECT_THAT(GameAppVers::Route("full"), Optional(std::string("HTTPS://example.com/x")));
    EXPECT_THAT(GameAppVers::Route("none"), std::nullopt);
}

// The result is 2 when the first version is higher, -1 when it is lower and 0 when they are equal.
// More parts win before any number is looked at, so "1.2.0" beats "1.2". Parts compare as numbers,
// so 10 is above 9, and "x" weighs the same as 0.
TEST(VersionCompare, PartCountsFirstThenNumbers) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.2.10", "1.2.9", 2}, {"1.2", "1.2.0", -1},   {"1.2.0", "1.2", 2},
        {"1.x.3", "1.0.3", 0},  {"1.0.0", "1.0.1", -1}, {"3", "3", 0},
    };
    for (const auto& [a, b, order] : cases) EXPECT_EQ(GameAppVers::checkVersionCompare(a, b), order) << a << " " << b;
}

}  // namespace
}  // namespace veldrane::test
