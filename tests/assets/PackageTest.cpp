/*
 * Builds small packages in memory, saves them under the persistent data folder and reads them back
 * at three levels: by handle and index through AssetBundleManager and PkgFunctions, by path
 * through Qom3Reader, and as the target of a Qom3Updater patch. PackageOf, Save and ContentsOf
 * form the usual round trip from file list to bytes, to disk and back. The open packages are kept
 * in static state, so tests that count them release or clear them before the last check.
 */
#include "assets/AssetBundleUri.h"
#include "assets/package/Qom3Reader.h"
#include "assets/package/Qom3Updater.h"
#include "platform/package/PackagePatch.h"
#include "platform/render/Texture.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using namespace Orlin;
using namespace Orlin::PkgTools;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

// Files go in as raw entries in list order, so the first one is what Read(0) returns later.
std::string PackageOf(const FileList& files) {
    PackageWriter package;
    for (const auto& [name, bytes] : files) package.AddRaw(name, bytes);
    return package.Finish();
}

// Writes over a file of the same name, which lets a test save "a.qom3" again and again. The folder
// is seen to before the write because a name may carry one, as "update/new.qom3" does.
std::string Save(const std::string& name, std::string_view bytes) {
    const std::string path = Application::persistentDataPath + "/" + name;
    AssetBundleUri::VerifyFileDir(path);
    Files::Replace(path, bytes);
    return path;
}

// Keyed by path, so two packages compare equal whatever the order of their file tables. An
// unreadable table or file ends the test through value().
std::map<std::string, std::string> ContentsOf(const std::string& path) {
    const auto package = Qom3Reader::Package::open(path);
    std::map<std::string, std::string> contents;
    const auto files = package->getAllAccessInfo().value();
    for (const auto& file : files) contents[file.path] = file.getFile().value();
    package->close();
    return contents;
}

TEST(Package, FileTableHasItsFixedLayout) {
    PackageWriter writer;
    writer.AddRaw(std::string(255, 'n'), "");
    writer.AddBundle("ab", BundleBytes({}), LoadType::PrefabRef);
    // A name's length is stored in one byte, so 255 is the longest. The refused name must leave no
    // entry behind: the table below still counts two files.
    EXPECT_THROW(writer.AddRaw(std::string(256, 'n'), ""), ClientException);
    const PackageInfo package = AssetBundleManager::OpenPkg(Save("a.qom3", writer.Finish())).value();

    using namespace std::string_literals;
    // The table starts with the file count in four bytes, low byte first. Each entry then has a
    // four-byte number (0, then 1), one type byte (0 for raw, 0x51 for this bundle), one length
    // byte and the name without a terminator. The s suffix is needed because the text contains
    // zero bytes.
    const std::string expected = "\2\0\0\0\0\0\0\0\0\xff"s + std::string(255, 'n') + "\1\0\0\0\x51\2ab"s;
    const PkgBuffer table(PkgFunctions::getAllFileInfo(package.handle));
    EXPECT_EQ(std::string_view(table.get(), expected.size()), expected);
    EXPECT_EQ(getPkgFunction(14), nullptr);
}

TEST(Package, BuffersOutliveTheLibraryAndClosedHandlesAreHarmless) {
    EngineLogCapture log;
    const PackageInfo package = AssetBundleManager::OpenPkg(Save("a.qom3", PackageOf({{"a", "text"}}))).value();
    const RawData content = package.Read(0);
    // The package holds one file, so index 1 is just past the end and -1 just before the start.
    // Both give invalid data instead of throwing.
    EXPECT_FALSE(package.Read(1).valid());
    EXPECT_FALSE(package.Read(-1).valid());
    EXPECT_EQ(PkgFunctions::countOfFileOpened(), 1);

    // The package still holds its old handle number after this. The library must refuse that
    // number, while content read earlier keeps its own bytes.
    PkgFunctions::releaseAllPkg();
    EXPECT_EQ(PkgFunctions::countOfFileOpened(), 0);
    EXPECT_FALSE(package.Read(0).valid());
    EXPECT_EQ(content.view(), "text");
}

TEST(Package, NoDamageYieldsWrongContent) {
    EngineLogCapture log;
    const std::string text = "some text, some text, some text";
    const std::string good = PackageOf({{"a", text}});
    // Each position is tried twice: with all eight bits of that byte flipped, so it surely
    // differs, and with the file cut off just before it. Position 0 thus also covers an empty
    // file.
    for (size_t at = 0; at < good.size(); ++at) {
        std::string altered = good;
        altered[at] = static_cast<char>(~altered[at]);
        for (const std::string& bytes : {altered, good.substr(0, at)}) {
            std::optional<PackageInfo> package = AssetBundleManager::OpenPkg(Save("a.qom3", bytes));
            const RawData content = package ? package->Read(0) : RawData();
            // Damage may go unnoticed only if it does no harm: either the content is valid and
            // nothing was logged, or it is invalid and something was. Take also empties the log
            // for the next round.
            EXPECT_EQ(content.valid(), log.Take().empty()) << at;
            // Invalid content falls back to the expected text and passes here, so this line fails
            // only on valid content with wrong bytes.
            EXPECT_EQ(content.bytes().value_or(text), text) << at;
            if (package) package->Close();
        }
    }
}

TEST(Package, TexturesAreCheckedAgainstTheirHeader) {
    LogCapture log;
    const auto load = [](PackageTextureHeader header, size_t bytes) {
        return AssetBundleManager::LoadTexture("t", header.Bytes() + std::string(bytes, 'x'));
    };
    // Seven bytes are one short of the eight-byte header. Such data is turned down without an
    // error, unlike a full header that does not fit its pixels.
    EXPECT_FALSE(AssetBundleManager::LoadTexture("t", "1234567"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    // 258 does not fit in one byte, so a width that lost its high byte would show. The default
    // format takes four bytes a pixel.
    const AssetRef<Texture> plain = load({.width = 258, .height = 1, .filterMode = 0, .wrapMode = 2}, 258 * 4);
    EXPECT_EQ(plain->Name(), "t");
    EXPECT_EQ(plain->Width(), 258);
    EXPECT_EQ(plain->Filter(), FilterMode::Point);
    EXPECT_EQ(plain->Wrap(), WrapMode::Mirror);
    EXPECT_FALSE(plain->HasMips());
    // With mips the size covers the whole chain: 2x2 pixels take 16 bytes and 1x1 takes 4,
    // together 20.
    EXPECT_TRUE(load({.width = 2, .height = 2, .mipFlag = 2}, 20)->HasMips());

    // All get 16 bytes of pixels. 2x3 would need 24, 65535x65535 needs more than 32 bits can
    // count, and 0x0 has no pixels at all.
    for (const PackageTextureHeader& lying : {PackageTextureHeader{2, 3}, {65535, 65535}, {0, 0}, {1, 1, 99}}) {
        EXPECT_FALSE(load(lying, 16));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("LoadTexture error : ")));
    }

    // The note counts the header too: 1024 * 1024 + 8 = 1048584. One row less gives 1047560 and
    // stays quiet.
    load({.width = 1024, .height = 1023, .format = 1}, 1024 * 1023);
    load({.width = 1024, .height = 1024, .format = 1}, 1024 * 1024);
    EXPECT_THAT(log.TakeNotes(), ElementsAre("Big Texture 1024x1024, rawSize=1048584, t"));
}

TEST(Package, TheWriterTurnsPicturesBottomRowFirst) {
    PackageWriter writer;
    // One column of two pixels, four bytes each. Skipping the eight header bytes leaves the two
    // rows swapped.
    writer.AddTexture("t", 1, 2, "top.low.");
    EXPECT_EQ(ContentsOf(Save("a.qom3", writer.Finish())).at("t").substr(8), "low.top.");
}

TEST(Qom3Reader, ReadsByPathAndTheLastPackageWins) {
    EngineLogCapture log;
    TestContent().Raw("d/a", "old").Raw("d/e/b", "0123456789").Raw("dx", "").Embedded("in", ".txt", "place").Write();
    // The path differs from the packed one only in case. It must replace "d/a" rather than stand
    // beside it, so the list below has that name once.
    Save("update/new.qom3", PackageOf({{"D/A", "new"}}));
    Qom3Reader::initPkgSystem();
    ASSERT_TRUE(Qom3Reader::openPkgInAssets("game.qom3"));
    ASSERT_TRUE(Qom3Reader::openPkg("new.qom3"));
    EXPECT_FALSE(Qom3Reader::openPkgInAssets("none.qom3"));

    EXPECT_THAT(Qom3Reader::getAllFiles(), ElementsAre("d/a", "d/e/b", "dx", "in"));
    EXPECT_EQ(Qom3Reader::openFile("d/a")->getFile(), "new");

    const Qom3Reader::Qom3File& digits = *Qom3Reader::openFile("D/E/B");
    std::string part = "....";
    EXPECT_EQ(digits.getSize(), 10);
    // The size of the buffer limits the read: four of the ten digits arrive. Reading at 8 then
    // finds only "89" and leaves the rest of the buffer alone, hence "8923".
    EXPECT_EQ(digits.getFile(part), 4);
    EXPECT_EQ(digits.readBuffer(8, part), 2);
    EXPECT_EQ(part, "8923");
    EXPECT_EQ(digits.readBuffer(11, part), 0);
    EXPECT_EQ(digits.readBuffer(-1, part), -1);
    // Folders are matched up to the slash, with subfolders included, so "dx" is not in "d". A
    // package lists its own "d/a" even though a later package overrides it.
    EXPECT_THAT(digits.package->listFile("d"), Optional(ElementsAre("d/a", "d/e/b")));
    EXPECT_FALSE(digits.package->listFile("none"));

    const auto location = Qom3Reader::openFile("in")->getFileInfo().value();
    // The bundle is opened in place inside the package file, so its bytes must lie there in one
    // piece from this offset.
    EXPECT_THAT(Bundle::Open(location.fullName, location.offset)->AssetNames(), ElementsAre("in.txt"));

    Qom3Reader::clear();
    EXPECT_EQ(Qom3Reader::openFile("d/a"), nullptr);
    EXPECT_EQ(PkgFunctions::countOfFileOpened(), 0);
}

TEST(Qom3Reader, APackageWithoutAFileTableIsRefusedAndSaysSo) {
    EngineLogCapture engineLog;
    LogCapture log;
    const std::string path = Save("a.qom3", PackageOf({{"a", "text"}}));
    const auto package = Qom3Reader::Package::open(path);
    ASSERT_TRUE(package);
    // Closed behind the record's back, the library has no table to give for its handle.
    PkgFunctions::closePkg(package->info.handle);
    EXPECT_FALSE(package->getAllAccessInfo());

    // A refused package leaves no trace: its handle is set back to 0 and none of its files enter
    // the common list.
    EXPECT_FALSE(Qom3Reader::enter(package, "a.qom3"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("file list is null: a.qom3"));
    EXPECT_EQ(package->info.handle, 0);
    EXPECT_THAT(Qom3Reader::getAllFiles(), IsEmpty());
    EXPECT_THAT(engineLog.Take(), testing::Each(HasSubstr("is not open")));
}

TEST(Qom3Updater, PatchesOnlyThePackageThatThePatchWasMadeFrom) {
    EngineLogCapture log;
    const std::string before = PackageOf({{"same", "1"}, {"changed", "2"}, {"removed", "3"}});
    const std::string after = PackageOf({{"same", "1"}, {"changed", "two"}, {"added", "4"}});
    const std::string patch =
        MakePackagePatch(ZipArchive(FileRange::FromBytes(before)), ZipArchive(FileRange::FromBytes(after)));
    // A patch carries only what differs, so the unchanged file is absent from it.
    EXPECT_EQ(ZipArchive(FileRange::FromBytes(patch)).Find("same"), nullptr);

    const std::string path = Save("a.qom3", before);
    Qom3Updater updater(path);
    // Neither half a patch nor a whole package counts as a patch, and a refusal must leave the
    // target as it was, byte for byte.
    EXPECT_FALSE(updater.applyPatch(Save("cut.patch", patch.substr(0, patch.size() / 2))));
    EXPECT_FALSE(updater.applyPatch(Save("package.patch", after)));
    EXPECT_EQ(Files::Read(path), before);

    EXPECT_TRUE(updater.applyPatch(Save("a.patch", patch)));
    // The first run changed the package, so it is no longer the one the patch was made from and
    // the same patch is refused.
    EXPECT_FALSE(updater.applyPatch(Save("a.patch", patch)));
    EXPECT_EQ(ContentsOf(path), ContentsOf(Save("b.qom3", after)));
    EXPECT_THROW(Qom3Updater(path + ".missing"), ClientException);
}

}  // namespace
}  // namespace veldrane::test
