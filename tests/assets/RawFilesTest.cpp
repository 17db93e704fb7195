/*
 * Loads raw texts and bytes from packages, built-in files and the replacement folder "res", then
 * checks the memory that backs decoded text and small blocks. The Load calls take a bare name and
 * look only in packages and built-in texts, while the ABLoad calls take a name and an extension
 * and try the replacement folder first. Whether that folder exists is settled at the start, so it
 * has to be made before Start.
 */
#include "assets/memory/TinyNativeHeap.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using namespace Orlin;
using namespace std::string_literals;
using Manager = AssetBundleManager;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

// The UTF-8 byte order mark.
const std::string kMark = "\xEF\xBB\xBF";

TEST(RawFiles, ComeFromRawPackageFilesAndBuiltInTextsOnly) {
    LogCapture log;
    TestContent content;
    content.Raw("marked", kMark + "x").Raw("empty", "").Raw("malformed", "a\xFFz").Texture("picture");
    content.Loose("loose.txt", "x").BuiltIn("builtIn.txt", "y").Start();

    // A pair left out means that nothing is found. That differs from an empty file, which gives an
    // empty string and a byte count of 0 instead of -1. Malformed UTF-8 gives empty text but keeps
    // its bytes.
    const struct {
        const char* name;
        std::optional<std::string> text, bytes;
    } cases[] = {
        {"marked", kMark + "x", kMark + "x"},
        {"empty", "", ""},
        {"malformed", "", "a\xFFz"},
        {"builtIn", "y", "y"},
        {"picture"},
        {"loose"},
        {"missing"},
    };
    for (const auto& [name, text, bytes] : cases) {
        EXPECT_EQ(Manager::LoadText(name), text) << name;
        EXPECT_EQ(Manager::LoadBytes(name), bytes) << name;
        EXPECT_EQ(Manager::LoadRaw(name).byteCount(), bytes ? std::ssize(*bytes) : -1) << name;
    }
    // Built-in texts can be loaded, yet Exists does not report them.
    EXPECT_FALSE(Manager::Exists("missing") || Manager::Exists("builtIn"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST(RawFiles, TheReplacementFolderComesFirstAndCannotBeLeft) {
    const std::string res = Application::persistentDataPath + "/res/";
    Files::MakeFolder(res + "sub");
    Files::Replace(res + "../secret.txt", "secret");
    TestContent().Raw("a", "packed").Start();
    EXPECT_EQ(Manager::ABLoadText("a", ".txt"), "packed");

    // Text loses its mark and arrives as UTF-8. Bytes follow other rules: a UTF-8 mark is dropped,
    // little-endian UTF-16 becomes UTF-8 with a mark, and big-endian stays untouched. An empty
    // file still replaces the packed one.
    const struct {
        std::string file, text, bytes;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {kMark + "é", "é", "é"},
        {"\xFF\xFEh\0\xE9\0"s, "hé", kMark + "hé"},
        {"\xFE\xFF\0h"s, "h", "\xFE\xFF\0h"s},
    };
    for (const auto& [file, text, bytes] : cases) {
        Files::Replace(res + "a.txt", file);
        EXPECT_EQ(Manager::ABLoadText("a", ".txt"), text);
        EXPECT_EQ(Manager::ABLoadBytes("a", ".txt"), bytes);
        EXPECT_EQ(Manager::ABLoadRaw("a", ".txt").view(), bytes);
    }
    EXPECT_GT(Manager::GetFileTime("a", ".txt"), Manager::GetFileTime("b", ".txt"));
    EXPECT_FALSE(Manager::ABLoadText("../secret", ".txt"));
    EXPECT_FALSE(Manager::ABLoadBytes("sub/../../secret", ".txt"));
    // Neither part leaves the folder alone, but joined they read "../secret.txt", so the check has
    // to look at the whole path.
    EXPECT_FALSE(Manager::ABLoadRaw(".", "./secret.txt").valid());
}

TEST(RawFiles, AReplacementFolderMadeAfterTheStartIsIgnored) {
    TestContent().Raw("a", "packed").Start();
    Files::MakeFolder(Application::persistentDataPath + "/res");
    // In a folder that was there at the start, a file written this late would be found, as in the
    // test above.
    Files::Replace(Application::persistentDataPath + "/res/a.txt", "late");
    EXPECT_EQ(Manager::ABLoadText("a", ".txt"), "packed");
}

TEST(RawFiles, LinesAndPrefixes) {
    // Any of the three line ends splits, empty lines are dropped and leading blanks stay.
    EXPECT_THAT(Manager::ABLoadLines("a\r\n\r\n b\rnext\nlast"), Optional(ElementsAre("a", " b", "next", "last")));
    EXPECT_THAT(Manager::ABLoadLines(""), Optional(IsEmpty()));
    EXPECT_FALSE(Manager::ABLoadLines(std::nullopt));

    EXPECT_TRUE(Manager::CheckASSETS_PREFIX("assets/x") && Manager::CheckASSETS_PREFIX("Assets\\x"));
    // Only the first letter may vary in case, and something must follow the slash.
    EXPECT_FALSE(Manager::CheckASSETS_PREFIX("ASSETS/x") || Manager::CheckASSETS_PREFIX("Assets/"));
}

TEST(RawFiles, ARawAssetDecodesOnDemandAndGivesItsMemoryBack) {
    RawAsset_Data raw("mb/table", RawData("é😀"));
    EXPECT_EQ(raw.name(), "table");
    EXPECT_EQ(NativeMemory::allocTotalInfo.count, 0);
    EXPECT_EQ(raw.charp(), u"é😀"s);
    // The emoji takes two UTF-16 units, so two characters count as three. Both calls share one
    // decoded block, which the repeated Dispose frees once.
    EXPECT_EQ(raw.charCount(), 3);
    EXPECT_EQ(NativeMemory::allocTotalInfo.count, 1);
    raw.Dispose();
    raw.Dispose();
    EXPECT_EQ(raw.byteCount(), 0);
    EXPECT_EQ(NativeMemory::allocTotalInfo.size, 0);
}

TEST(TinyNativeHeap, BumpsWithinChunksAndGivesLargeBlocksTheirOwn) {
    TinyNativeHeap heap;
    const char* first = static_cast<char*>(heap.Allocate(1));
    // The single byte was rounded up to 8. The 9000 bytes still fit in the current chunk, so they
    // get no block of their own despite their size.
    EXPECT_EQ(heap.Allocate(9000), first + 8);
    // Rounded to 8008, this no longer fits in the 6992 bytes left. Being over half a chunk, it
    // gets its own block of 8008 + 8 bytes, and the current chunk stays in use for the next call.
    heap.Allocate(8001);
    EXPECT_EQ(heap.memorySize(), 16008u + 8016u);
    EXPECT_EQ(heap.Allocate(8), first + 9008);
    // Exactly half a chunk is not yet large, so this starts a second chunk of 16000 + 8 bytes.
    heap.Allocate(8000);
    EXPECT_EQ(heap.memorySize(), 2 * 16008u + 8016u);
    // Rounding this size up to a multiple of 8 would wrap round to 0.
    EXPECT_THROW(heap.Allocate(SIZE_MAX), std::bad_alloc);

    const NativeMemory::Info& chunks = NativeMemory::TypeInfos[static_cast<size_t>(NativeMemoryType::ChunkHeap)];
    EXPECT_EQ(chunks.count, 3);
    heap.Clear();
    EXPECT_EQ(heap.memorySize() + chunks.size, 0u);

    heap.SetChunkSize(100);
    EXPECT_EQ(heap.chunkSize(), 4000u);
    heap.SetChunkSize(5001);
    EXPECT_EQ(heap.chunkSize(), 5008u);
}

}  // namespace
}  // namespace veldrane::test
