#include "platform/core/DataFiles.h"
#include "platform/core/Files.h"
#include "platform/core/ZipArchive.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"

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

}  // namespace
}  // namespace veldrane
