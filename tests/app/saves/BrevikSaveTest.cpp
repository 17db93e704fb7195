/*
 * Saves through the scripts' entry point with Save(), which blocks until the write is over, then
 * loads the files with ReadAsNewRun() into a fresh BrevikSave, so the text compared comes from
 * disk and not from the shared instance. Between the two, the tests delete, damage or replace the
 * Main and Tmp files, or set a write probe that fails or ends the process at a chosen step. The
 * probe and the event observer are static and outlive a test, so they have to be cleared.
 * TakeErrors() empties the log capture, so each check sees only the errors since the last one.
 */
#include "app/saves/BrevikSave.h"
#include "app/saves/Encrypt.h"
#include "app/saves/SaveFiles.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

#include <sys/resource.h>
#include <unistd.h>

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

TEST(BrevikSave, SavesRoundTripThroughBothFiles) {
    LogCapture log;
    // Players' devices hold these names.
    EXPECT_EQ(Main(), UJsonBaseC::ConfigDir() + "BrevikSave.db");
    EXPECT_EQ(Tmp(), UJsonBaseC::ConfigDir() + "BrevikSaveTmp.db");
    EXPECT_TRUE(UJsonBaseC::ConfigDir().ends_with("/cfg/"));
    // The s suffix keeps the NUL inside "a\0b"; the last text is made of characters that JSON has
    // to escape.
    for (const std::string& text : {"{\"level\":12}"s, "a\0b"s, std::string(100000, 'x'), "\n\"\\"s}) {
        Save(text);
        // While both files are there Tmp wins, so this read checks Tmp, and the one after the
        // delete checks Main.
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

TEST(BrevikSave, TheTmpFileCountsOnlyWhenItHoldsASave) {
    LogCapture log;
    Files::MakeFolder(UJsonBaseC::ConfigDir());
    // The JSON has 19 characters and encrypting adds one byte, so the torn case below keeps 8
    // bytes of 20.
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
        // No value leaves the file missing, while an empty string makes a file of no bytes; both
        // must fall back to Main.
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

TEST(BrevikSave, AKilledSaveLeavesTheOldOrTheNewOne) {
    // The "fast" style forks right here, so the child starts with the files and loop values just
    // set up; "threadsafe" would run the test again from its top.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const bool tornMain : {false, true}) {
        for (const Cut& cut : kCuts) {
            Files::SetWriteProbe({});
            Save("old");
            // With Main torn, Tmp holds the only good copy of "old", so a cut while Tmp is being
            // replaced must not lose it.
            if (tornMain) Files::Replace(Main(), "\x03garbage");
            // The probe is set in the child alone. If the cut were never reached, Save would
            // return and the death test would fail, so exit code 0 also proves that the step took
            // place.
            EXPECT_EXIT(
                {
                    CutSaveAt(cut, [] { _exit(0); });
                    Save("new");
                },
                testing::ExitedWithCode(0), "");
            EXPECT_THAT(ReadAsNewRun(), testing::AnyOf("old", "new"));
            // Listed after the read, so neither the killed write nor the next start may leave a
            // file with another ending, such as a set-aside copy.
            for (const FileEntry& entry : Files::List(UJsonBaseC::ConfigDir()))
                EXPECT_THAT(entry.name, testing::EndsWith(".db"));
        }
    }
}

TEST(BrevikSave, AFailedSaveIsLoggedAndLeavesTheOldOrTheNewOne) {
    LogCapture log;
    int failure = 0;
    for (const bool tornMain : {false, true}) {
        for (const Cut& cut : kCuts) {
            Files::SetWriteProbe({});
            Save("old");
            if (tornMain) Files::Replace(Main(), "\x03garbage");
            // The number goes up once per cut, from 1 to 12, as the lambda is built. A new text
            // each time matters because a repeated cause is not logged again.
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

TEST(BrevikSave, AFailedSaveIsLoggedOnceForEachCauseAndThePlayerIsToldOnce) {
    LogCapture log;
    std::vector<std::string> told;
    // The observer holds told by reference, so it must be reset before this test returns.
    K2UI2DParent::eventObserver = [&told](std::string_view name, std::span<const LuaValue>) {
        if (name == BrevikSave::kFailedEvent) told.emplace_back(name);
    };
    Save("old");
    // A save is tried at every change, as often as every frame.
    auto saveEveryFrame = [] {
        for (int frame = 0; frame < 5; ++frame) Save("new");
    };

    Files::Delete(Tmp());
    // A folder at the path of Tmp makes the system itself refuse the write, with no probe
    // involved.
    Files::MakeFolder(Tmp());
    saveEveryFrame();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(StartsWith("BrevikSave error : "), HasSubstr(Tmp()), HasSubstr("Is a directory"))));
    Files::DeleteFolder(Tmp());

    CutSaveAt({false, WriteStep::Write}, [] { Fail("no space left on the device"); });
    saveEveryFrame();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no space left on the device")));
    // Ten saves with two causes gave two log lines, yet only one event.
    EXPECT_EQ(told.size(), 1u);

    Files::SetWriteProbe({});
    Save("again");
    EXPECT_EQ(ReadAsNewRun(), "again");
    K2UI2DParent::eventObserver = nullptr;
}

// Both files damaged: the game starts as new, and its first save would write over all that is left of the progress.
TEST(BrevikSave, ADamagedSaveIsKeptAsideAndNeverWrittenOver) {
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
        // The read itself sets damaged files aside, so the Save that follows finds nothing left to
        // destroy.
        EXPECT_EQ(ReadAsNewRun(), "") << what;
        Save("new");
        EXPECT_EQ(ReadAsNewRun(), "new") << what;

        // Earlier copies stay in the folder, so the suffix climbs with the rounds: 1, 2, 3. Both
        // files are damaged in each round and so share the number.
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
    // Three rounds used up 1 to 3, so 4 is the number a further copy would get.
    EXPECT_FALSE(Files::Exists(Tmp() + ".unreadable-4"));
    EXPECT_THAT(log.TakeErrors(), Not(Contains(HasSubstr("is kept as"))));
}

// No save is anywhere near the bound of a record file: one past it is damaged, even when it would parse.
TEST(BrevikSave, AHugeSaveIsSetAsideUnread) {
    LogCapture log;
    // JSON allows trailing spaces, so this text still parses; at 22 bytes over the bound, only its
    // size can rule it out.
    const std::string padded = R"({"LevelSave":"padded"})" + std::string(Files::kMaxRecordBytes, ' ');
    Save("old");
    Files::Replace(Tmp(), padded);
    Files::Replace(Main(), "");
    constexpr off_t kGigabyte = off_t{1} << 30;
    // Growing the empty file with truncate gives it the size without writing a gigabyte of data.
    ASSERT_EQ(truncate(Main().c_str(), kGigabyte), 0);

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(ReadAsNewRun(), "");
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is a peak, counted in kilobytes on Linux: the read may raise it by less than
    // 65536, or 64 MiB, against the 1048576 of the whole file.
    constexpr long kSomeKilobytes = 64 * 1024;
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, kSomeKilobytes) << "the gigabyte was read";

    // The copy is itself past the record bound, so it is read with kAnySize; the gigabyte copy is
    // checked by its size alone.
    EXPECT_EQ(Files::Read(Tmp() + ".unreadable-1", Files::kAnySize), padded);
    EXPECT_EQ(Files::Stat(Main() + ".unreadable-1")->size, uint64_t{kGigabyte});
    const std::vector<std::string> errors = log.TakeErrors();
    for (const std::string& file : {Main(), Tmp()})
        EXPECT_THAT(errors, Contains(AllOf(StartsWith("BrevikSave error : " + file), HasSubstr(".unreadable-1"))));
    Save("new");
    EXPECT_EQ(ReadAsNewRun(), "new");
}

}  // namespace
}  // namespace veldrane::test
