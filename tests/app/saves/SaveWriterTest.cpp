#include "app/saves/BrevikSave.h"
#include "app/saves/LocalSave.h"
#include "app/saves/SaveFiles.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "foundation/settings/JsonGamePrefs.h"
#include "platform/core/Files.h"
#include "platform/scene/FrameLoop.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

#include <cstdio>
#include <semaphore>
#include <thread>

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Making a file outlast a power cut can hold the disk for longer than several frames, and a save may come every frame.
TEST(SaveWriter, NoSaveWaitsForTheDiskAndTheNewestIsTheOneWritten) {
    LogCapture log;
    Save("old");
    std::binary_semaphore reached(0), released(0);
    int writes = 0;
    Files::SetWriteProbe([&](const std::string& file, WriteStep step) {
        if (file != Tmp() || step != WriteStep::Flush) return;
        ++writes;
        reached.release();
        EXPECT_TRUE(released.try_acquire_for(std::chrono::seconds(5))) << "a save waited for the disk";
    });
    LocalSave::DoFruitsGameSave("first");
    ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(5)));
    for (const char* text : {"second", "third", "newest"}) LocalSave::DoFruitsGameSave(text);
    released.release();
    ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(5)));
    released.release();
    BrevikSave::WaitForWrites();
    Files::SetWriteProbe({});
    // The one under way, then the newest; those between were never written.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ReadAsNewRun(), "newest");
    EXPECT_EQ(BrevikSave::GetInstance().mFruitsGameSave, "newest");

    // A failure on the writing thread is told in the next frame, by the thread that runs the scripts.
    CutSaveAt({false, WriteStep::Write}, [] { Fail("no space left on the device"); });
    LocalSave::DoFruitsGameSave("lost");
    BrevikSave::WaitForWrites();
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    FrameLoop::Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no space left on the device")));
    Files::SetWriteProbe({});

    // A program that ends, the scripts' os.exit included, ends once the last save is in its files.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            Files::SetWriteProbe(
                [](const std::string&, WriteStep) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
            LocalSave::DoFruitsGameSave("last");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadAsNewRun(), "last");

    // The last save of a run fails as the program ends: there is no next frame to tell of it, but it is logged.
    EXPECT_EXIT(
        {
            FWDebugUtil::SetSink([](LogType, std::string_view line) {
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            });
            CutSaveAt({false, WriteStep::Write}, [] { Fail("the disk went away"); });
            LocalSave::DoFruitsGameSave("lost at the end");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "BrevikSave error : .*the disk went away");
}

// A switch in the settings writes its file on the thread that writes the progress, as start-up has it, so that the tap
// never waits for the disk; a save that comes while it waits does not take its place, and whoever reads the file
// afterwards finds the switch in it.
TEST(SaveWriter, TheSettingsAreWrittenBesideTheProgressAndReadAsWritten) {
    UJsonBaseC::writeLater = &BrevikSave::WriteLater;
    UJsonBaseC::waitForWrites = &BrevikSave::WaitForWrites;
    GameGlobal::OnBeginScene();
    GameGlobal::SetMusicEnable(true);
    Save("old");
    const std::string settings = JsonGamePrefs::GetInstance().mConfigUri;
    std::binary_semaphore reached(0), released(0);
    int writes = 0;
    Files::SetWriteProbe([&](const std::string& file, WriteStep step) {
        if (file != Tmp() || step != WriteStep::Flush || ++writes > 1) return;
        reached.release();
        EXPECT_TRUE(released.try_acquire_for(std::chrono::seconds(5))) << "the switch waited for the disk";
    });
    LocalSave::DoFruitsGameSave("first");
    ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(5)));
    GameGlobal::SetMusicEnable(false);
    EXPECT_THAT(Files::Read(settings), HasSubstr(R"("mEnableMusic":true)")) << "written in the frame";
    LocalSave::DoFruitsGameSave("newest");
    released.release();
    JsonGamePrefs reader;
    reader.Read();
    EXPECT_FALSE(reader.mEnableMusic);
    EXPECT_EQ(ReadAsNewRun(), "newest");

    Files::SetWriteProbe({});
    GameGlobal::SetMusicEnable(true);
    BrevikSave::WaitForWrites();
    UJsonBaseC::writeLater = nullptr;
    UJsonBaseC::waitForWrites = nullptr;
}

}  // namespace
}  // namespace veldrane::test
