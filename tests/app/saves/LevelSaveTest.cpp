#include "app/saves/BrevikSave.h"
#include "app/saves/Encrypt.h"
#include "app/saves/LocalSave.h"
#include "foundation/base/GameGlobal.h"
#include "foundation/base/settings/JsonGamePrefs.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"
#include "platform/scene/FrameLoop.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <semaphore>
#include <thread>

namespace veldrane::test {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

std::string Main() { return BrevikSave::GetInstance().mConfigUri; }
std::string Tmp() { return BrevikSave::GetInstance().mConfigTmpUri; }

// What the next start would read.
std::string ReadAsNewRun() {
    BrevikSave save;
    save.Read();
    return save.mFruitsGameSave;
}

// As the scripts save, and then until it is written and any failure reported.
void Save(std::string text) {
    LocalSave::DoFruitsGameSave(std::move(text));
    BrevikSave::FinishWriting();
}

TEST(LevelSave, EveryKeyClassRoundTripsEveryCharacter) {
    std::string text;
    for (int c = 1; c < 0x80; ++c) text += static_cast<char>(c);
    text += "\0é漢字🎈"s;
    std::set<int> keyClasses;
    for (int round = 0; round < 64; ++round) {
        const std::string bytes = Orlin::Encrypt::EncryptString(text);
        ASSERT_EQ(bytes.size(), text.size() + 1);
        keyClasses.insert(bytes[0] & 3);
        EXPECT_EQ(Orlin::Encrypt::DecryptString(bytes), text);
    }
    EXPECT_EQ(keyClasses.size(), 4u);
    EXPECT_EQ(Orlin::Encrypt::EncryptString(""), "");
    EXPECT_EQ(Orlin::Encrypt::DecryptString("\x01"), "");
}

TEST(LevelSave, SavesRoundTripThroughBothFiles) {
    LogCapture log;
    // Players' devices hold these names.
    EXPECT_EQ(Main(), UJsonBaseC::ConfigDir() + "BrevikSave.db");
    EXPECT_EQ(Tmp(), UJsonBaseC::ConfigDir() + "BrevikSaveTmp.db");
    EXPECT_TRUE(UJsonBaseC::ConfigDir().ends_with("/cfg/"));
    for (const std::string& text : {"{\"level\":12}"s, "a\0b"s, std::string(100000, 'x'), "\n\"\\"s}) {
        Save(text);
        EXPECT_EQ(ReadAsNewRun(), text);
        // Either file alone carries the save.
        Files::Delete(Tmp());
        EXPECT_EQ(ReadAsNewRun(), text);
    }
    // Bytes that are not UTF-8 do not stop the save.
    Save("ok\xFF");
    EXPECT_EQ(ReadAsNewRun().substr(0, 2), "ok");
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST(LevelSave, TheTmpFileCountsOnlyWhenItHoldsASave) {
    LogCapture log;
    Files::MakeFolder(UJsonBaseC::ConfigDir());
    const std::string good = Orlin::Encrypt::EncryptString(R"({"LevelSave":"tmp"})");
    const struct {
        const char* what;
        std::optional<std::string> tmp;
        std::string expected;
    } cases[] = {
        {"a good Tmp file wins", good, "tmp"},
        {"a plain one too", R"({"LevelSave":"plain"})", "plain"},
        {"a missing one", std::nullopt, "main"},
        {"a torn one", good.substr(0, 8), "main"},
        {"a lone digit", "5", "main"},
        {"a scrambled digit", Orlin::Encrypt::EncryptString("5"), "main"},
        {"an empty one", "", "main"},
        {"a null save", R"({"LevelSave":null})", "main"},
        {"no save key", R"({"other":"x"})", "main"},
        {"an array", R"(["LevelSave"])", "main"},
    };
    for (const auto& [what, tmp, expected] : cases) {
        Files::Replace(Main(), Orlin::Encrypt::EncryptString(R"({"LevelSave":"main"})"));
        Files::Delete(Tmp());
        if (tmp) Files::Replace(Tmp(), *tmp);
        EXPECT_EQ(ReadAsNewRun(), expected) << what;
    }
    log.TakeErrors();

    // Something that cannot be read in place of the Tmp file leaves the main one.
    Files::Delete(Tmp());
    Files::MakeFolder(Tmp());
    EXPECT_EQ(ReadAsNewRun(), "main");
    Files::DeleteFolder(Tmp());

    Files::Delete(Main());
    EXPECT_EQ(ReadAsNewRun(), "");
}

struct Cut {
    bool tmpFile;
    WriteStep step;
};
constexpr Cut kCuts[] = {
    {true, WriteStep::Write},  {true, WriteStep::Flush},  {true, WriteStep::Rename},
    {false, WriteStep::Write}, {false, WriteStep::Flush}, {false, WriteStep::Rename},
};

void CutSaveAt(const Cut& cut, const std::function<void()>& action) {
    const std::string target = cut.tmpFile ? Tmp() : Main();
    Files::SetWriteProbe([target, step = cut.step, action](const std::string& file, WriteStep at) {
        if (file == target && at == step) action();
    });
}

TEST(LevelSave, AKilledSaveLeavesTheOldOrTheNewOne) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const bool tornMain : {false, true}) {
        for (const Cut& cut : kCuts) {
            Files::SetWriteProbe({});
            Save("old");
            if (tornMain) Files::Replace(Main(), "\x03garbage");
            EXPECT_EXIT(
                {
                    CutSaveAt(cut, [] { _exit(0); });
                    Save("new");
                },
                testing::ExitedWithCode(0), "");
            EXPECT_THAT(ReadAsNewRun(), testing::AnyOf("old", "new"));
            for (const FileEntry& entry : Files::List(UJsonBaseC::ConfigDir()))
                EXPECT_THAT(entry.name, testing::EndsWith(".db"));
        }
    }
}

TEST(LevelSave, AFailedSaveIsLoggedAndLeavesTheOldOrTheNewOne) {
    LogCapture log;
    int failure = 0;
    for (const bool tornMain : {false, true}) {
        for (const Cut& cut : kCuts) {
            Files::SetWriteProbe({});
            Save("old");
            if (tornMain) Files::Replace(Main(), "\x03garbage");
            CutSaveAt(cut, [cause = std::to_string(++failure)] { Fail("the disk is full, {}", cause); });
            Save("new");
            EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith("BrevikSave error : ")));
            EXPECT_THAT(ReadAsNewRun(), testing::AnyOf("old", "new"));
            // And it is tried again at the next save.
            Files::SetWriteProbe({});
            Save("again");
            EXPECT_EQ(ReadAsNewRun(), "again");
        }
    }
}

TEST(LevelSave, AFailedSaveIsLoggedOnceForEachCauseAndThePlayerIsToldOnce) {
    LogCapture log;
    std::vector<std::string> told;
    K2UI2DParent::eventObserver = [&told](std::string_view name, std::span<const LuaValue>) {
        if (name == BrevikSave::kFailedEvent) told.emplace_back(name);
    };
    Save("old");
    // A save is tried at every change, as often as every frame.
    auto saveEveryFrame = [] {
        for (int frame = 0; frame < 5; ++frame) Save("new");
    };

    Files::Delete(Tmp());
    Files::MakeFolder(Tmp());
    saveEveryFrame();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(StartsWith("BrevikSave error : "), HasSubstr(Tmp()), HasSubstr("Is a directory"))));
    Files::DeleteFolder(Tmp());

    CutSaveAt({false, WriteStep::Write}, [] { Fail("no space left on the device"); });
    saveEveryFrame();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no space left on the device")));
    EXPECT_EQ(told.size(), 1u);

    Files::SetWriteProbe({});
    Save("again");
    EXPECT_EQ(ReadAsNewRun(), "again");
    K2UI2DParent::eventObserver = nullptr;
}

// Making a file outlast a power cut can hold the disk for longer than several frames, and a save may come every frame.
TEST(LevelSave, NoSaveWaitsForTheDiskAndTheNewestIsTheOneWritten) {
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
TEST(LevelSave, TheSettingsAreWrittenBesideTheProgressAndReadAsWritten) {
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

// Both files damaged: the game starts as new, and its first save would write over all that is left of the progress.
TEST(LevelSave, ADamagedSaveIsKeptAsideAndNeverWrittenOver) {
    LogCapture log;
    Save("good");
    const std::string whole = Files::Read(Main());
    const struct {
        const char* what;
        std::string main;
        std::string tmp;
    } damages[] = {
        {"both cut short", whole.substr(0, 5), whole.substr(0, 9)},
        {"both garbage", "\x93garbage\xFF\x01", "PK\x03\x04 not a save"},
        {"a digit and a scrambled torn array", "5", Orlin::Encrypt::EncryptString("[1,2")},
    };
    for (size_t round = 1; const auto& [what, main, tmp] : damages) {
        Files::Replace(Main(), main);
        Files::Replace(Tmp(), tmp);
        EXPECT_EQ(ReadAsNewRun(), "") << what;
        Save("new");
        EXPECT_EQ(ReadAsNewRun(), "new") << what;

        const std::string copy = ".unreadable-" + std::to_string(round++);
        EXPECT_EQ(Files::Read(Main() + copy), main) << what;
        EXPECT_EQ(Files::Read(Tmp() + copy), tmp) << what;
        const std::vector<std::string> errors = log.TakeErrors();
        for (const std::string& file : {Main(), Tmp()})
            EXPECT_THAT(errors, Contains(AllOf(StartsWith("BrevikSave error : " + file), HasSubstr(file + copy))));
    }
    // A copy is never written over by a later one.
    EXPECT_EQ(Files::Read(Main() + ".unreadable-1"), damages[0].main);
    EXPECT_EQ(Files::Read(Tmp() + ".unreadable-2"), damages[1].tmp);

    // An empty file, or none, has nothing to keep.
    Files::Replace(Tmp(), "");
    Files::Delete(Main());
    EXPECT_EQ(ReadAsNewRun(), "");
    EXPECT_FALSE(Files::Exists(Tmp() + ".unreadable-4"));
    EXPECT_THAT(log.TakeErrors(), Not(Contains(HasSubstr("is kept as"))));
}

// No save is anywhere near the bound of a record file: one past it is damaged, even when it would parse.
TEST(LevelSave, AHugeSaveIsSetAsideUnread) {
    LogCapture log;
    const std::string padded = R"({"LevelSave":"padded"})" + std::string(Files::kMaxRecordBytes, ' ');
    Save("old");
    Files::Replace(Tmp(), padded);
    Files::Replace(Main(), "");
    constexpr off_t kGigabyte = off_t{1} << 30;
    ASSERT_EQ(truncate(Main().c_str(), kGigabyte), 0);

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(ReadAsNewRun(), "");
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    constexpr long kSomeKilobytes = 64 * 1024;
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, kSomeKilobytes) << "the gigabyte was read";

    EXPECT_EQ(Files::Read(Tmp() + ".unreadable-1", Files::kAnySize), padded);
    EXPECT_EQ(Files::Stat(Main() + ".unreadable-1")->size, uint64_t{kGigabyte});
    const std::vector<std::string> errors = log.TakeErrors();
    for (const std::string& file : {Main(), Tmp()})
        EXPECT_THAT(errors, Contains(AllOf(StartsWith("BrevikSave error : " + file), HasSubstr(".unreadable-1"))));
    Save("new");
    EXPECT_EQ(ReadAsNewRun(), "new");
}

TEST(LevelSave, TheScriptsLibrary) {
    LuaHost lua({LocalSave::Register});
    const struct {
        const char* call;
        const char* result;
    } cases[] = {
        {"LocalSave.GetFruitsGameSave()", "false"},
        {"LocalSave.SyncLoadDataStream('{\"LevelSave\":\"synced\"}')", "true"},
        {"LocalSave.GetFruitsGameSave()", "true, synced"},
        {"LocalSave.SyncLoadDataStream('{\"other\":1}')", "true"},
        {"LocalSave.SyncLoadDataStream('not json')", "false"},
        {"LocalSave.SyncLoadDataStream('')", "false"},
        {"LocalSave.GetFruitsGameSave()", "true, synced"},
        {"LocalSave.GetUpLoadStream()", R"({"LevelSave":"synced"})"},
        {"LocalSave.FruitsGameSaveToJson('stored')", ""},
    };
    for (const auto& [call, result] : cases) EXPECT_EQ(lua.Eval(call), result) << call;
    // Only memory changes on a sync; the handed-over text is written.
    EXPECT_EQ(ReadAsNewRun(), "stored");
}

}  // namespace
}  // namespace veldrane::test
