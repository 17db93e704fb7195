/*
 * Checks Files on the real file system: replacing, reading, deleting, moving aside and clearing
 * scratch files. The tests compare exact folder listings, so they count on a data folder that
 * holds nothing from elsewhere when they start. Failures inside a write come from a probe that
 * Files calls at each WriteStep: it either throws, as a full disk would, or ends a forked child to
 * imitate a killed process. AllNames shows what really lies in a folder, while Files::List leaves
 * scratch files out.
 */
#include "platform/core/DataFiles.h"
#include "platform/core/Files.h"
#include "support/Engine.h"

#include <unistd.h>

#include <filesystem>
#include <thread>

namespace veldrane {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// A file beyond the data folder, of this process alone: the tests run side by side, each in a process of its own.
std::string OutsideFile() { return testing::TempDir() + "/outside-" + std::to_string(getpid()) + ".txt"; }

TEST(Files, AFailedReplaceLeavesTheOldFileAndNoScratch) {
    const std::string file = InDataFolder("save");
    Files::Replace(file, "old");
    for (const WriteStep failing : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        // The probe runs in the middle of a write, so the count of 1 shows that List hides the
        // scratch file even then. It is called before its step is carried out: a throw at Rename
        // still leaves "old" in place.
        Files::SetWriteProbe([failing](const std::string&, WriteStep step) {
            EXPECT_EQ(Files::List(Application::persistentDataPath).size(), 1u);
            if (step == failing) Fail("disk full");
        });
        EXPECT_THROW(Files::Replace(file, "new"), ClientException);
        EXPECT_EQ(Files::Read(file), "old");
    }
    // The probe stays set until another replaces it. An empty one goes in here, so that the
    // failures below come from the paths themselves.
    Files::SetWriteProbe({});
    EXPECT_THROW(Files::Replace(InDataFolder("no/folder"), "x"), ClientException);
    // The explicit length 5 keeps the zero byte in the string. Taken as a C string, the path would
    // end at that byte and name the existing "save", which would then be read as if it had been
    // asked for.
    EXPECT_THROW(Files::Read(file + std::string("\0.txt", 5)), ClientException);
    // This device never reaches an end, so reading until the end of the file would not return.
    EXPECT_THROW(Files::Read("/dev/zero"), ClientException);
}

// Everything in the folder, the scratch files that List hides included.
std::vector<std::string> AllNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator promises no order, and the callers compare with ElementsAre, which
    // does.
    std::ranges::sort(names);
    return names;
}

TEST(Files, WritersOfOneFileAtOnceNeverSpoilEachOthersWrite) {
    const std::string file = InDataFolder("save");
    constexpr int kWritesEach = 1000;
    std::atomic<int> failures = 0;
    auto writer = [&](char letter) {
        for (int write = 0; write < kWritesEach; ++write) {
            // An exception that leaves a thread's function ends the whole process, so failures are
            // counted and checked after the joins.
            try {
                // Each write is 64 copies of one letter, so a mixed or shortened file equals
                // neither of the two strings accepted below.
                Files::Replace(file, std::string(64, letter));
            } catch (const ClientException&) {
                ++failures;
            }
        }
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_THAT(Files::Read(file), testing::AnyOf(std::string(64, 'a'), std::string(64, 'b')));
    EXPECT_THAT(AllNames(Application::persistentDataPath), ElementsAre("save"));
}

TEST(Files, ScratchFilesLeftByAKilledWriteCanBeCleared) {
    // The fast style forks the child from this point, so it sees the files made so far. The probe
    // it sets dies with it, and the parent's next Replace runs without one.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string& root = Application::persistentDataPath;
    Files::MakeFolder(root + "/cfg/deeper");
    for (const char* file : {"/save", "/cfg/save", "/cfg/deeper/save"}) {
        Files::Replace(root + file, "old");
        EXPECT_EXIT(
            {
                Files::SetWriteProbe([](const std::string&, WriteStep step) {
                    // Leaving by _exit at Rename skips every destructor, so the finished scratch
                    // file stays beside a "save" that still reads "old".
                    if (step == WriteStep::Rename) _exit(0);
                });
                Files::Replace(root + file, "new");
            },
            testing::ExitedWithCode(0), "");
    }
    EXPECT_THAT(AllNames(root + "/cfg"), ElementsAre("deeper", "save", StartsWith("save.")));
    // Only the names that a write makes: a player's own files that merely end the same way stay, and so does a link
    // of a scratch file's name, and what it leads to outside the folder.
    const std::string outside = OutsideFile();
    Files::Replace(outside, "theirs");
    // Near misses of a scratch name, which is a file name, a dot, 16 hex digits and ".~scratch".
    // The first two have no digits, the third ends its digits in g, the fourth lacks the second
    // dot and the last has 15 digits.
    const char* kKept[] = {"notes.~scratch", ".~scratch", "save.0123456789abcdeg.~scratch",
                           "save.0123456789abcdef~scratch", "save.0123456789abcde.~scratch"};
    for (const char* name : kKept) Files::Replace(root + "/cfg/" + name, "mine");
    std::filesystem::create_symlink(outside, root + "/cfg/save.0123456789abcdef.~scratch");
    Files::DeleteScratchLeftovers(root);
    EXPECT_THAT(AllNames(root), ElementsAre("cfg", "save"));
    // remove returns false when there was nothing to remove, so this proves that each file was
    // kept and also clears it away for the listing below.
    for (const char* name : kKept) EXPECT_TRUE(std::filesystem::remove(root + "/cfg/" + name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/cfg/save.0123456789abcdef.~scratch"));
    EXPECT_TRUE(std::filesystem::remove(root + "/cfg/save.0123456789abcdef.~scratch"));
    EXPECT_EQ(Files::Read(outside), "theirs");
    std::filesystem::remove(outside);
    EXPECT_THAT(AllNames(root + "/cfg"), ElementsAre("deeper", "save"));
    // Deeper down is not for this.
    EXPECT_THAT(AllNames(root + "/cfg/deeper"), ElementsAre("save", StartsWith("save.")));
    EXPECT_EQ(Files::Read(root + "/cfg/save"), "old");
}

TEST(Files, ScratchFilesOfEarlierVersionsAreClearedBesideTheirFile) {
    const std::string root = InDataFolder("earlier");
    const std::string outside = OutsideFile();
    Files::Replace(outside, "theirs");
    Files::MakeFolder(root + "/cfg/folder.~scratch");
    // "/cfg/folder" is a file beside the directory "folder.~scratch", so that directory has its
    // companion and is kept for being a folder. "/cfg/notes.~scratch" has no "notes" beside it.
    // That leaves "/save.~scratch" as the one to go.
    for (const char* file : {"/save", "/save.~scratch", "/cfg/notes.~scratch", "/cfg/save", "/cfg/folder"}) {
        Files::Replace(root + file, "mine");
    }
    std::filesystem::create_symlink(outside, root + "/cfg/save.~scratch");
    Files::DeleteScratchLeftovers(root);
    // Only beside the file that such a name was for, and never a link or a folder.
    EXPECT_THAT(AllNames(root), ElementsAre("cfg", "save"));
    EXPECT_THAT(AllNames(root + "/cfg"),
                ElementsAre("folder", "folder.~scratch", "notes.~scratch", "save", "save.~scratch"));
    EXPECT_EQ(Files::Read(outside), "theirs");
    std::filesystem::remove(outside);
    std::filesystem::remove_all(root);
}

// What a cleanup may meet in the data folder. Whatever the link, what it leads to stays whole.
TEST(Files, DeletionsNeverFollowALink) {
    namespace fs = std::filesystem;
    const std::string outside = testing::TempDir() + "/outside-" + std::to_string(getpid());
    fs::create_directories(outside + "/folder");
    Files::Replace(outside + "/file", "theirs");
    Files::Replace(outside + "/folder/file", "theirs");
    const std::string root = Application::persistentDataPath;
    fs::create_directory_symlink(outside, root + "/linked");
    fs::create_directories(root + "/real");
    fs::create_directory_symlink(outside + "/folder", root + "/real/to-folder");
    fs::create_symlink(outside + "/file", root + "/real/to-file");
    fs::create_symlink(outside + "/missing", root + "/real/to-nothing");

    struct Case {
        std::string path;
        bool isFolder;
        bool refused;
    };
    // A path is refused when a link stands above its last name; a link as the last name is itself
    // deleted. The order matters: paths through "/linked" come before the row that removes it. By
    // the row "to-folder/" the link is already gone, so deleting a missing folder has to pass
    // quietly.
    const Case kCases[] = {
        {root + "/linked/folder", true, true},  // into a linked folder
        {root + "/linked/file", false, true},         {root + "/linked/folder/", true, true},
        {root + "/real/to-folder/file", false, true},                                           // deeper
        {root + "/real/../linked/file", false, true}, {root + "/real/to-folder", true, false},  // the link itself goes
        {root + "/real/to-folder/", true, false},     {root + "/real/to-file", false, false},
        {root + "/real/to-nothing", false, false},    {root + "/linked", true, false},
    };
    for (const Case& test : kCases) {
        const auto remove = [&] { test.isFolder ? Files::DeleteFolder(test.path) : Files::Delete(test.path); };
        if (test.refused) {
            EXPECT_THROW(remove(), ClientException) << test.path;
        } else {
            EXPECT_NO_THROW(remove()) << test.path;
            // symlink_status looks at the link itself. A plain exists would follow "to-nothing"
            // and report it as gone even if it were still there.
            EXPECT_FALSE(fs::exists(fs::symlink_status(test.path))) << test.path;
        }
    }
    Files::DeleteFolder(root + "/real");
    EXPECT_THAT(AllNames(root), ElementsAre());
    EXPECT_EQ(Files::Read(outside + "/file"), "theirs");
    EXPECT_EQ(Files::Read(outside + "/folder/file"), "theirs");
    fs::remove_all(outside);
}

TEST(Files, AFileFarBiggerThanAnyRecordIsRefusedUnread) {
    const std::string file = InDataFolder("save");
    Files::Replace(file, "");
    // truncate lengthens the file with zeros without writing them. A file of exactly the bound is
    // still read; the loop below starts one byte above it.
    ASSERT_EQ(truncate(file.c_str(), Files::kMaxRecordBytes), 0);
    EXPECT_EQ(Files::Read(file).size(), Files::kMaxRecordBytes);
    // A gigabyte would be read in seconds, into a gigabyte of memory: the test takes far less than either.
    constexpr off_t kGigabyte = off_t{1} << 30;
    for (const off_t size : {off_t{Files::kMaxRecordBytes} + 1, kGigabyte}) {
        ASSERT_EQ(truncate(file.c_str(), size), 0);
        try {
            Files::Read(file);
            ADD_FAILURE() << size << " bytes were read";
        } catch (const ClientException& error) {
            EXPECT_THAT(error.what(), HasSubstr("it is damaged, bigger than the 16777216 bytes of any such file"));
        }
    }
    // A caller of files of another kind names its own bound.
    Files::Replace(file, "four");
    EXPECT_THROW(Files::Read(file, 3), ClientException);
    EXPECT_EQ(Files::Read(file, 4), "four");
}

TEST(Files, MoveAsideKeepsEveryCopy) {
    const std::string file = InDataFolder("save");
    // Each round moves "save" away, so the next Replace makes it anew and MoveAside takes the next
    // number: "first" ends in ".bad-1", "third" in ".bad-3".
    for (const char* contents : {"first", "second", "third"}) {
        Files::Replace(file, contents);
        Files::MoveAside(file, ".bad");
    }
    EXPECT_THAT(AllNames(Application::persistentDataPath), ElementsAre("save.bad-1", "save.bad-2", "save.bad-3"));
    EXPECT_EQ(Files::Read(file + ".bad-1"), "first");
    EXPECT_EQ(Files::Read(file + ".bad-3"), "third");
    // The third round left no "save" behind, and moving a missing file is an error.
    EXPECT_THROW(Files::MoveAside(file, ".bad"), ClientException);
}

}  // namespace
}  // namespace veldrane
