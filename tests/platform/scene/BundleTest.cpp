#include "platform/core/DataFiles.h"
#include "platform/core/Files.h"
#include "platform/core/ZipArchive.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"

#include <thread>

namespace veldrane {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using Method = ZipWriter::Method;

TEST(Bundle, OpensInsideAnArchiveAndOutlivesItsFile) {
    test::EngineLogCapture log;
    ZipWriter archive;
    archive.Add("assets/b.bytes", SampleBundle(), Method::Store);
    const std::string file = InDataFolder("app.apk");
    Files::Replace(file, archive.Finish());

    const auto opening = Bundle::OpenAsync(file + "!assets/b.bytes");
    EXPECT_FALSE(opening.IsDone());
    test::RunFrames();
    ASSERT_TRUE(opening.IsDone() && opening.Result());
    EXPECT_FALSE(Bundle::Open(file + "!assets/none.bytes"));
    Files::Delete(file);

    Bundle& bundle = *opening.Result();
    const AssetRef<Object> note = bundle.Load("UI/note");
    EXPECT_EQ(note.As<TextAsset>()->Bytes().size(), 300u);
    EXPECT_EQ(bundle.Load("Note"), note);
    EXPECT_EQ(bundle.LoadAll().size(), 2u);
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("none.bytes"), HasSubstr("Broken.prefab")));

    bundle.Unload(true);
    EXPECT_FALSE(note || bundle.Load("empty"));
}

// As a loader thread does it: read and checked there, decoded where it is loaded. What was read is what loads, and a
// damaged entry is told when it is loaded, as without reading ahead.
TEST(Bundle, LoadsWhatItReadAheadAndTellsADamagedEntryWhenLoaded) {
    test::EngineLogCapture log;
    ZipWriter writer;
    writer.Add("Assets/Data/Note.txt", std::string(300, 'n'), Method::Store);
    writer.Add("Assets/Data/Other.txt", std::string(200, 'o'), Method::Store);
    std::string bytes = writer.FinishSized();
    bytes[bytes.find(std::string(200, 'o')) + 7] = 'x';
    const std::string file = InDataFolder("ahead.bytes");
    Files::Replace(file, bytes);

    std::shared_ptr<Bundle> bundle;
    std::thread([&] {
        bundle = Bundle::Open(file);
        bundle->ReadAhead();
    }).join();
    ASSERT_TRUE(bundle);
    EXPECT_THAT(log.Take(), testing::IsEmpty());
    EXPECT_FALSE(bundle->Load("Other"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("Other.txt fails its checksum")));

    // Cut short in place, so that a read from the file now finds nothing there.
    std::FILE* cut = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(cut);
    std::fclose(cut);
    const AssetRef<Object> note = bundle->Load("Note");
    ASSERT_TRUE(note.As<TextAsset>());
    EXPECT_EQ(note.As<TextAsset>()->Bytes(), std::string(300, 'n'));
    EXPECT_THAT(log.Take(), testing::IsEmpty());
    bundle->Unload(true);
}

}  // namespace
}  // namespace veldrane
