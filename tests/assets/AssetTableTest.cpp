/*
 * Checks how the asset table is put together from its sources and which copy of a name is served.
 * Bundles come before packages, the update folder before the archives within each kind, and
 * built-in files last. Tests write update files with Save() and archive content through
 * TestContent, and then Start() builds the table that the static manager looks names up in. A
 * source that cannot be opened or fails verification is left out and logged, so its names fall
 * through to the next source. The remaining tests cover the client version, the place of the
 * update folder and the signatures of update files.
 */
#include "assets/AssetBundleUri.h"
#include "assets/table/UpdateFiles.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Text.h"
#include "platform/core/ZipArchive.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

#include <sys/stat.h>

namespace veldrane::test {
namespace {

using namespace Orlin;
using Manager = AssetBundleManager;
using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class AssetTableTest : public testing::Test {
protected:
    // Takes a name relative to the persistent data path, so "update/..." lands in the default
    // update folder. The full path is returned because log messages and VerifiedUpdateFile() use
    // it.
    static std::string Save(const std::string& name, std::string_view bytes) {
        const std::string path = Application::persistentDataPath + "/" + name;
        AssetBundleUri::VerifyFileDir(path);
        Files::Replace(path, bytes);
        return path;
    }
    // A missing asset gives "(none)" rather than an empty string, since several tests give the
    // copies that should lose an empty content.
    static std::string TextOf(std::string_view name) {
        const std::shared_ptr<RawAsset> raw = Manager::Load<RawAsset>(name);
        return raw ? std::string(raw->source()) : "(none)";
    }

    LogCapture log;
    EngineLogCapture engineLog;
};

TEST_F(AssetTableTest, TheFirstSourceWinsWhateverTheCase) {
    // Copies that must lose are empty, so serving the wrong one shows at once. For example, "b" is
    // in the update package and in the archive bundle, and the bundle wins although the update
    // folder is otherwise preferred. Of "d" and "D" in one package, the first one added counts.
    Save("update/u.bytes", BundleBytes({{"Assets/Data/A.txt", "update bundle"}}));
    // The updater's own bundle is kept out of the table, even with its file name in mixed case.
    Save("update/Game_Update.bytes", BundleBytes({{"Assets/Data/updater.txt", ""}}));
    Save("update/u.qom3", TestContent().Raw("a", "").Raw("B", "").Raw("C", "update package").package.Finish());
    TestContent content;
    content.Loose("a.txt", "").Loose("b.txt", "archive bundle");
    content.Raw("a", "").Raw("b", "").Raw("c", "").Raw("d", "archive package").Raw("D", "").Raw("é", "accent");
    content.BuiltIn("d.txt", "").BuiltIn("e.txt", "built in").Start();

    EXPECT_EQ(TextOf("a"), "update bundle");
    EXPECT_EQ(TextOf("b"), "archive bundle");
    EXPECT_EQ(TextOf("c"), "update package");
    EXPECT_EQ(TextOf("D"), "archive package");
    EXPECT_EQ(TextOf("e"), "built in");
    // Stored in lower case and asked for in upper case, so case folding has to reach beyond ASCII.
    EXPECT_EQ(TextOf("É"), "accent");
    EXPECT_FALSE(Manager::Exists("updater"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(AssetTableTest, BundleNamesLoseOnlyTheDataFolderAndTheirExtension) {
    // "Assets/Data/ui/a.b/c.txt" becomes "ui/a.b/c", and "v.1/x" stays whole because its dot
    // belongs to a folder, not to an extension. A path outside the data folder is found under its
    // full name.
    Save("update/u.bytes",
         BundleBytes({{"Assets/Data/ui/a.b/c.txt", ""}, {"assets/data/v.1/x", ""}, {"Assets/Other/y.txt", ""}}));
    TestContent().Start();
    for (const char* name : {"ui/a.b/c", "v.1/x", "Assets/Other/y.txt"}) EXPECT_TRUE(Manager::Exists(name)) << name;
}

TEST_F(AssetTableTest, SourcesThatFailAreListedAndTheRestLoads) {
    Save("update/cut.bytes", BundleBytes({{"x", "x"}}).substr(0, 40));
    const std::string damaged = Save("update/bad.qom3", "no package");
    // An empty but valid bundle in the update folder replaces the archive's bundle of the same
    // file name, so "shadowed" never enters the table.
    Save("update/both.bytes", BundleBytes({}));
    TestContent content;
    // The bundle index is read with the space and the carriage return trimmed off. The package
    // index keeps its carriage return, so its first line names a file that does not exist and its
    // second line loads the package.
    content.BuiltIn("ab_idx.txt", " loose.bytes\r\nboth.bytes").BuiltIn("qom3_idx.txt", "game.qom3\r\ngame.qom3");
    content.ArchiveFile("both.bytes", BundleBytes({{"shadowed", ""}})).Loose("a.txt", "1").Raw("b", "2").Start();

    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("init assets error : \nfail ab : " + AssetBundleUri::Get().m_dir_update + "cut.bytes" +
                            "fail qom3 : " + damaged + "\nfail inner qom3 : game.qom3\r"));
    EXPECT_EQ(TextOf("a") + TextOf("b"), "12");
    EXPECT_FALSE(Manager::Exists("shadowed"));
}

TEST_F(AssetTableTest, The257thSourceIsLeftOutRatherThanMistakenForTheFirst) {
    // Three-digit names keep the file order equal to the number order, so 100 is the first source
    // and 356 the 257th. Its index would be 256, which is 0 in a single byte and would point at
    // the first source. Bundles and packages each have their own 256 places.
    for (int i = 100; i < 100 + 257; ++i) {
        const std::string name = std::to_string(i);
        Save("update/" + name + ".bytes", BundleBytes({{"b" + name, name}}));
        Save("update/" + name + ".qom3", TestContent().Raw("p" + name, name).package.Finish());
    }
    TestContent().Start();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("356.bytes"), HasSubstr("356.qom3"), Not(HasSubstr("355.")))));
    EXPECT_EQ(TextOf("b355") + TextOf("p355"), "355355");
    EXPECT_FALSE(Manager::Exists("b356") || Manager::Exists("p356"));
    EXPECT_EQ(PkgTools::PkgFunctions::countOfFileOpened(), 256);
}

TEST_F(AssetTableTest, GetFilesListsAFolderInUpperCaseOrder) {
    TestContent content;
    // "ui" and "uiextra/x" begin with the folder's letters but are not inside it, so they must not
    // be listed.
    for (const char* name : {"ui/_x", "ui/z", "uiextra/x", "UI/sub/a", "ui", "ui/B", "ui/\uFF41", "ui/😀"}) {
        content.Raw(name, "");
    }
    content.Start();
    // Loading an unknown name leaves an entry behind: Exists() says yes afterwards, but GetFiles()
    // must not list it.
    Manager::Load("ui/unknown");

    // In upper case "_" sorts after "Z", while in lower case it would come before "z". The emoji
    // comes before U+FF41 because the order is that of UTF-16 units, where its first surrogate is
    // 0xD83D; by code point it would be last.
    EXPECT_THAT(Manager::GetFiles("ui"), ElementsAre("ui/B", "UI/sub/a", "ui/z", "ui/_x", "ui/😀", "ui/\uFF41"));
    EXPECT_EQ(Manager::GetFiles("Ui/"), Manager::GetFiles("ui"));
    EXPECT_THAT(Manager::GetFiles("zz"), IsEmpty());
    EXPECT_THAT(Manager::GetFiles(""), IsEmpty());
    EXPECT_TRUE(Manager::Exists("ui/unknown"));
}

TEST_F(AssetTableTest, LookupsAreSafeWithoutATableAndFreeAllowsANewOne) {
    const auto expectNothing = [] {
        EXPECT_FALSE(Manager::Exists("a") || Manager::Load("a") || Manager::LoadAsync("a") || Manager::LoadText("a"));
        EXPECT_THAT(Manager::GetFiles("d"), IsEmpty());
        EXPECT_EQ(PkgTools::PkgFunctions::countOfFileOpened(), 0);
    };
    expectNothing();
    TestContent().Raw("a", "1").Start();
    Manager::Free();
    expectNothing();
    // The files are still on disk, so Init() alone is enough to build the table again.
    Manager::Init();
    EXPECT_EQ(TextOf("a"), "1");
}

TEST_F(AssetTableTest, TheClientVersionIsWorkedOutOnce) {
    // The third part is raised as a number, so 9 becomes 10. The result is kept, which is why the
    // change of Application::version further down has no effect.
    Application::version = "1.2.9.4";
    EXPECT_EQ(AssetBundleUri::currentVersion(), "1.2.10.4");
    Application::version = "2.0.0.0";
    EXPECT_EQ(AssetBundleUri::currentVersion(), "1.2.10.4");
}

TEST_F(AssetTableTest, SharedStorageIsTheUpdateFolderWhenASettingNamesIt) {
    const std::string root = Application::persistentDataPath;
    Files::MakeFolder(root + "/card/r4kt");
    Save("settings.json", R"({"sharedStorageRoot": ")" + root + R"(/card"})");
    EXPECT_EQ(AssetBundleUri::Get().m_dir_update, root + "/card/r4kt/");
    // A settings file that is cut short raises an error. Reading it as a file without a key would
    // silently change the way update files are accepted.
    EXPECT_THROW(ClientSettings::Read(Save("torn.json", R"({"updatePublicKey": "MC)")), ClientException);
}

TEST_F(AssetTableTest, WithoutAKeyOnlyAPrivateFolderIsTrusted) {
    const std::string file = Save("update/u.qom3", TestContent().Raw("a", "update").package.Finish());
    EXPECT_EQ(VerifiedUpdateFile(file), file);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("without a signature")));
    EXPECT_FALSE(VerifiedUpdateFile(file + ".missing"));

    // With write access for everybody the folder no longer counts as private, so the update file
    // is refused and the archive's copy is served.
    chmod(AssetBundleUri::Get().m_dir_update.c_str(), 0777);
    TestContent().Raw("a", "archive").Start();
    EXPECT_EQ(TextOf("a"), "archive");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("update file refused")));
}

// Left in place, the damaged entry would fail when read, and hide the archive's copy of it.
TEST_F(AssetTableTest, AnUpdateFileWithADamagedEntryIsTreatedAsAbsent) {
    std::string package = TestContent().Raw("a", "update a").Raw("b", "update b").package.Finish();
    package[ZipArchive(FileRange::FromBytes(package)).Find("a")->offset] ^= '\xff';
    std::string bundle = BundleBytes({{"Assets/Data/c.txt", "update c"}, {"Assets/Data/d.txt", "update d"}});
    // The bundle holds the text uncompressed, so the search finds the entry's own bytes and only
    // "c" is damaged.
    bundle[bundle.find("update c")] ^= '\xff';
    const std::string packageFile = Save("update/u.qom3", package);
    const std::string bundleFile = Save("update/u.bytes", bundle);
    TestContent content;
    content.Raw("a", "archive a").Raw("b", "archive b").Loose("c.txt", "archive c").Loose("d.txt", "archive d").Start();

    // The entries "b" and "d" are intact, yet they come from the archive too: one damaged entry
    // rules out the whole file.
    EXPECT_EQ(TextOf("a") + TextOf("b") + TextOf("c") + TextOf("d"), "archive aarchive barchive carchive d");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("update file refused : " + bundleFile + ", Assets/Data/c.txt fails its checksum",
                            AllOf(HasSubstr("update file refused : " + packageFile + ", a "),
                                  AnyOf(HasSubstr("is damaged"), HasSubstr("fails its checksum")))));
}

TEST_F(AssetTableTest, WithAKeyOnlyAGoodSignatureIsTrusted) {
    // Made with the lines of docs/updates.md, for the content "signed".
    const std::string signature =
        FromBase64("TrpgwYkU/YWtdsYVDj//8WArLIR7d/l3RpA/0EDQBi9KkEw0DkSmsz+SblwotCMIXdEnEjx855OHiwyhDullCA==").value();
    ClientSettings::Get().updatePublicKey = "MCowBQYDK2VwAyEAaIsTBfvLQ4W6TUcTOW+VaSXkKu7MOvHD5I0/ZFRr4nY=";
    // The signature covers exactly these bytes. The content need not be a real package, because
    // the check does not open it as one.
    const std::string file = Save("update/u.qom3", "signed");
    EXPECT_FALSE(VerifiedUpdateFile(file));
    Save("update/u.qom3.sig", signature.substr(1));
    EXPECT_FALSE(VerifiedUpdateFile(file));
    Save("update/u.qom3.sig", signature);
    EXPECT_EQ(VerifiedUpdateFile(file), file);

    chmod(AssetBundleUri::Get().m_dir_update.c_str(), 0777);
    // In a folder others can write to, the result is a separate copy, so replacing the original
    // afterwards does not change what was verified.
    const std::string copy = VerifiedUpdateFile(file).value();
    Save("update/u.qom3", "forged");
    EXPECT_EQ(Files::Read(copy), "signed");
    EXPECT_FALSE(VerifiedUpdateFile(file));

    Save("update/u.qom3", "signed");
    ClientSettings::Get().updatePublicKey = "no key";
    EXPECT_FALSE(VerifiedUpdateFile(file));
    // One error for each refusal: no signature, a signature cut by one byte, forged content, and a
    // key that cannot be read.
    EXPECT_EQ(log.TakeErrors().size(), 4u);
}

}  // namespace
}  // namespace veldrane::test
