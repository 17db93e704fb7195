/*
 * Tests storage from single files up to bundles nested in archives. The Files and FolderLock tests
 * work on real folders, with forked children standing in for killed writers, rival processes and
 * users without write access. The archive tests build their bytes with ZipWriter, change some of
 * them, and check that damage is either refused or does no harm; SampleBundle feeds both the
 * byte-by-byte sweep and the bundle test. Several tests compare whole folder listings, so the data
 * folder has to be empty when they start.
 */
#include "platform/core/Application.h"
#include "platform/core/ArchiveDamage.h"
#include "platform/core/Files.h"
#include "platform/core/FolderLock.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/ZipArchive.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace veldrane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Method = ZipWriter::Method;

// Joins the path and nothing more: the name needs no leading slash, and the file or its parent
// folder need not exist, which the "no/folder" checks rely on.
std::string InDataFolder(const char* name) { return Application::persistentDataPath + "/" + name; }

// A file beyond the data folder, of this process alone: the tests run side by side, each in a process of its own.
std::string OutsideFile() { return testing::TempDir() + "/outside-" + std::to_string(getpid()) + ".txt"; }

TEST(Files, AFailedReplaceLeavesTheOldFileAndNoScratch) {
    const std::string file = InDataFolder("save");
    Files::Replace(file, "old");
    // One pass for each step that can fail. The file must read "old" after every pass, so a pass
    // also starts from the state that the first one had.
    for (const WriteStep failing : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        Files::SetWriteProbe([failing](const std::string&, WriteStep step) {
            // The scratch file exists while the later steps run, yet the listing still counts one
            // file.
            EXPECT_EQ(Files::List(Application::persistentDataPath).size(), 1u);
            if (step == failing) Fail("disk full");
        });
        EXPECT_THROW(Files::Replace(file, "new"), ClientException);
        EXPECT_EQ(Files::Read(file), "old");
    }
    // Takes the failing probe off, as it would otherwise outlive the loop and act on later writes.
    Files::SetWriteProbe({});
    EXPECT_THROW(Files::Replace(InDataFolder("no/folder"), "x"), ClientException);
    // The length argument carries the zero byte into the path. The name must be refused, not cut
    // short to "save", a file that exists and could be read.
    EXPECT_THROW(Files::Read(file + std::string("\0.txt", 5)), ClientException);
    EXPECT_THROW(Files::Read("/dev/zero"), ClientException);
}

// Everything in the folder, the scratch files that List hides included.
std::vector<std::string> AllNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Sorted because the order of a directory walk is unspecified.
    std::ranges::sort(names);
    return names;
}

TEST(Files, WritersOfOneFileAtOnceNeverSpoilEachOthersWrite) {
    const std::string file = InDataFolder("save");
    constexpr int kWritesEach = 1000;
    // Atomic because both threads may add to it.
    std::atomic<int> failures = 0;
    auto writer = [&](char letter) {
        for (int write = 0; write < kWritesEach; ++write) {
            try {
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
    // Either writer may come last, so both full strings are right; a blend of letters or a short
    // file is not.
    EXPECT_THAT(Files::Read(file), testing::AnyOf(std::string(64, 'a'), std::string(64, 'b')));
    // After 2000 replacements no scratch file may remain, not even one that List would hide.
    EXPECT_THAT(AllNames(Application::persistentDataPath), ElementsAre("save"));
}

TEST(Files, ScratchFilesLeftByAKilledWriteCanBeCleared) {
    // With the fast style the child is a fork of this test, so root and the files already written
    // are there for it.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string& root = Application::persistentDataPath;
    Files::MakeFolder(root + "/cfg/deeper");
    for (const char* file : {"/save", "/cfg/save", "/cfg/deeper/save"}) {
        Files::Replace(root + file, "old");
        EXPECT_EXIT(
            {
                Files::SetWriteProbe([](const std::string&, WriteStep step) {
                    // Stops the child with its scratch file complete but not yet renamed. _exit
                    // runs no destructors, so nothing tidies up, much as when a process is killed.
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
    // Each name misses the pattern by one thing: no digits, no file name, a g among the hex
    // digits, a missing dot, or 15 digits in place of 16.
    const char* kKept[] = {"notes.~scratch", ".~scratch", "save.0123456789abcdeg.~scratch",
                           "save.0123456789abcdef~scratch", "save.0123456789abcde.~scratch"};
    for (const char* name : kKept) Files::Replace(root + "/cfg/" + name, "mine");
    // This name fits the pattern exactly, so being a link is the one thing that keeps it.
    std::filesystem::create_symlink(outside, root + "/cfg/save.0123456789abcdef.~scratch");
    Files::DeleteScratchLeftovers(root);
    EXPECT_THAT(AllNames(root), ElementsAre("cfg", "save"));
    for (const char* name : kKept) EXPECT_TRUE(std::filesystem::remove(root + "/cfg/" + name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(root + "/cfg/save.0123456789abcdef.~scratch"));
    // remove takes away the link and not its target, which the next line still reads.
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
    // Of these names "/save.~scratch" alone is a plain file with its companion beside it, so it
    // alone is cleared. "/cfg/folder" gives the directory "folder.~scratch" a companion, so that
    // its kind is what decides.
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
    // Rows run in order and change the folder. Paths that pass through a link come before the row
    // that deletes that link, or they would fail for want of a folder. "to-folder/" comes after
    // "to-folder" is gone and so covers deleting what is not there.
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
            // Asks about the link itself, since following the dangling "to-nothing" would look
            // like success in any case.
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
    // Grows the empty file to exactly the bound, which is still accepted; the loop then tries one
    // byte more.
    ASSERT_EQ(truncate(file.c_str(), Files::kMaxRecordBytes), 0);
    EXPECT_EQ(Files::Read(file).size(), Files::kMaxRecordBytes);
    // A gigabyte would be read in seconds, into a gigabyte of memory: the test takes far less than either.
    constexpr off_t kGigabyte = off_t{1} << 30;
    for (const off_t size : {off_t{Files::kMaxRecordBytes} + 1, kGigabyte}) {
        ASSERT_EQ(truncate(file.c_str(), size), 0);
        // A try block rather than EXPECT_THROW, because the message is checked as well as the
        // type.
        try {
            Files::Read(file);
            ADD_FAILURE() << size << " bytes were read";
        } catch (const ClientException& error) {
            EXPECT_THAT(error.what(), HasSubstr("it is damaged, bigger than the 16777216 bytes of any such file"));
        }
    }
    // A caller of files of another kind names its own bound.
    Files::Replace(file, "four");
    // The bound is inclusive: four bytes are refused at 3 and read at 4.
    EXPECT_THROW(Files::Read(file, 3), ClientException);
    EXPECT_EQ(Files::Read(file, 4), "four");
}

TEST(Files, MoveAsideKeepsEveryCopy) {
    const std::string file = InDataFolder("save");
    for (const char* contents : {"first", "second", "third"}) {
        Files::Replace(file, contents);
        Files::MoveAside(file, ".bad");
    }
    // The number after the suffix grows with each copy, so an earlier one is not overwritten.
    EXPECT_THAT(AllNames(Application::persistentDataPath), ElementsAre("save.bad-1", "save.bad-2", "save.bad-3"));
    EXPECT_EQ(Files::Read(file + ".bad-1"), "first");
    EXPECT_EQ(Files::Read(file + ".bad-3"), "third");
    EXPECT_THROW(Files::MoveAside(file, ".bad"), ClientException);
}

TEST(FolderLock, OneProcessAtATimeUntilItEndsHoweverItEnds) {
    const std::string& folder = Application::persistentDataPath;
    // The child reports through this pipe once it has tried for the lock. Without that wait the
    // parent could get there first and the checks would depend on timing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const auto lock = FolderLock::TryTake(folder);
        const char taken = lock ? 'y' : 'n';
        (void)!write(ready[1], &taken, 1);
        // Keeps the child alive, and its lock with it, until the parent kills it.
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    EXPECT_FALSE(FolderLock::TryTake(folder));
    // Nothing in the folder can be deleted to let a second copy in.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    EXPECT_FALSE(FolderLock::TryTake(folder));

    // SIGKILL cannot be caught, so no code of the holder gives the lock back. waitpid makes sure
    // that the process has ended before the next try.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    auto lock = FolderLock::TryTake(folder);
    EXPECT_TRUE(lock);
    // Within one process too, and it is free again once its holder is gone.
    EXPECT_FALSE(FolderLock::TryTake(folder));
    // Destroying the lock object is what releases it.
    lock.reset();
    EXPECT_TRUE(FolderLock::TryTake(folder));
    EXPECT_THROW(FolderLock::TryTake(InDataFolder("no/folder")), ClientException);
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, ALinkIsRefusedAndWhatItLeadsToStaysAsItWas) {
    const std::string outside = testing::TempDir() + "/outside-" + std::to_string(getpid());
    std::filesystem::create_directory(outside);
    const std::string link = InDataFolder("linked");
    std::filesystem::create_directory_symlink(outside, link);
    try {
        FolderLock::TryTake(link);
        ADD_FAILURE() << "a link was locked";
    } catch (const ClientException& error) {
        EXPECT_THAT(error.what(), HasSubstr("is a link"));
    }
    // A lock file of earlier versions leads nowhere: nothing is made where it points.
    std::filesystem::create_symlink(outside + "/made", InDataFolder(".lock"));
    EXPECT_TRUE(FolderLock::TryTake(Application::persistentDataPath));
    // Covers both halves of the test: nothing was written through the linked folder, and "made"
    // was not created through ".lock".
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    std::filesystem::remove_all(outside);
}

// Someone who may not write in a folder of another's that says so: root may write anywhere.
void BecomeSomeoneElse() {
    constexpr uid_t kNobody = 65534;
    // The group changes first, because a process that has given up root may no longer change it.
    // Exit code 2 matches neither expected code, so a failed switch cannot pass for a result. A
    // user other than root stays as it is, since mode 0555 stops the folder's owner too.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
}

TEST(FolderLock, CopiesThatCannotWriteShareTheFolderWhileNoWriterHoldsIt) {
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        bool writerHoldsIt;
        int exitCode;  // 0: a lock that a second reader shares, that says it cannot write; 3: none
    };
    for (const Case& test : {Case{false, 0}, Case{true, 3}}) {
        std::string folder = testing::TempDir() + "/read-only-XXXXXX";
        // mkdtemp writes the final name over the six X, so it needs the string's own buffer.
        ASSERT_TRUE(mkdtemp(folder.data()));
        // mkdtemp makes a folder that its owner alone can enter; the child may run as another user
        // and has to get in.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        {
            // Taken before the folder turns read-only, as a writer's lock needs write access. It
            // lives to the end of this block, so the parent holds it while the child runs.
            const auto writer = test.writerHoldsIt ? FolderLock::TryTake(folder) : nullptr;
            ASSERT_EQ(writer != nullptr, test.writerHoldsIt);
            ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
            // The child answers by exit code: 3 for no lock at all, 4 if its lock claims to hold
            // the folder or a second reader is turned away, 0 if both readers share it.
            EXPECT_EXIT(
                {
                    BecomeSomeoneElse();
                    const auto lock = FolderLock::TryTake(folder);
                    if (!lock) _exit(3);
                    if (lock->Holds() || !FolderLock::TryTake(folder)) _exit(4);
                    _exit(0);
                },
                testing::ExitedWithCode(test.exitCode), "")
                << test.writerHoldsIt;
        }
        // Brings write access back, without which a user other than root could not delete anything
        // inside the folder.
        chmod(folder.c_str(), 0755);
        std::filesystem::remove_all(folder);
    }
}

struct Record {
    static void Describe(Type<Record>& type) {
        // The order of these calls is the order of the keys that ToJson writes, whatever order the
        // input had.
        type.Field("z", &Record::z).Field("volume", &Record::volume).Field("names", &Record::names);
    }
    int z = 7;
    float volume = 0.1f;
    std::vector<std::string> names;
};

TEST(JsonRecord, KeepsOrderAndDefaultsAndChangesNothingOnError) {
    // The text starts with a UTF-8 byte order mark, which is skipped, as is the unknown key.
    // Fields that the text leaves out keep their initial values.
    auto record = FromJson<Record>(
        "\xEF\xBB\xBF"
        R"({"names": ["a"], "unknown": 1})");
    EXPECT_EQ(ToJson(record), R"({"z":7,"volume":0.1,"names":["a"]})");

    // Wrong type, a number beyond int, text after the end, and 100000 open brackets, a depth that
    // could exhaust the stack of a parser without a limit. The first gives z a valid 1 before it
    // fails, and z must still be 7.
    for (const std::string& bad : {std::string(R"({"z": 1, "names": 3})"), std::string(R"({"z": 4294967296})"),
                                   std::string("{} x"), std::string(100000, '[')}) {
        EXPECT_THROW(ReadJsonOver(bad, record), ClientException);
        EXPECT_EQ(record.z, 7);
    }
}

// Three entries for three situations: a compressed one with its own type, an empty one, and a
// prefab whose text is cut off after its brace, so that the bundle test has an asset that cannot
// be loaded.
std::string SampleBundle() {
    ZipWriter writer;
    writer.Add("Assets/Data/ui/Note.txt", std::string(300, 'n'), Method::Deflate, 0x51);
    writer.Add("Assets/Data/empty.txt", "", Method::Deflate);
    writer.Add("Assets/Data/Broken.prefab", "{", Method::Store);
    return writer.FinishSized();
}

std::vector<std::string> NamesOf(const ZipArchive& archive) {
    std::vector<std::string> names;
    for (const ZipEntry& entry : archive.Entries()) names.push_back(entry.name);
    return names;
}

// A damaged name must not pass for a missing file.
TEST(ZipArchive, DamageIsRefusedOrHarmless) {
    const std::string whole = SampleBundle();
    EXPECT_EQ(ZipArchive::OpenSized(FileRange::FromBytes(whole), 0).Entries()[0].type, 0x51);
    const std::vector<std::string> names{"Assets/Data/ui/Note.txt", "Assets/Data/empty.txt",
                                         "Assets/Data/Broken.prefab"};

    for (size_t at = 0; at < whole.size(); ++at) {
        // Every proper prefix, from no bytes at all to one byte short, must be refused.
        EXPECT_THROW(ZipArchive::OpenSized(FileRange::FromBytes(whole.substr(0, at)), 0), ClientException);
        std::string altered = whole;
        // Inverts all eight bits of one byte, so the altered copy differs from the whole one at
        // every position tried.
        altered[at] = static_cast<char>(~altered[at]);
        try {
            const ZipArchive archive = ZipArchive::OpenSized(FileRange::FromBytes(altered), 0);
            // An archive that still opens must give the right text for its first entry and the
            // right names for all three. A thrown ClientException is just as good an outcome.
            EXPECT_EQ(archive.Read(At(archive.Entries(), 0)), std::string(300, 'n')) << at;
            EXPECT_EQ(NamesOf(archive), names) << at;
        } catch (const ClientException&) {
            continue;
        }
    }
}

std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const ClientException& error) {
        return error.what();
    }
    // Returned when nothing was thrown, so a comparison with an expected message fails and shows
    // why.
    return "(none)";
}

// Start-up ends on damage to the client's own archive, so only that is kept, and it names the file and the entry.
TEST(ArchiveDamage, IsNotedForTheApplicationArchiveAlone) {
    test::EngineLogCapture log;
    ZipWriter bundle;
    bundle.Add("Assets/Data/Note.txt", "a note of the archive", Method::Store);
    ZipWriter archive;
    archive.Add("assets/b.bytes", bundle.FinishSized(), Method::Store);
    std::string damaged = archive.Finish();
    // Both layers are stored uncompressed, so the note's text can be found in the outer bytes.
    // Changing one letter keeps every length and offset, which lets the bundle open and leaves the
    // fault to its checksum.
    damaged[damaged.find("a note")] = 'A';

    const std::string other = InDataFolder("other.apk");
    // The order matters: the other archive comes first, while First is still empty, and must leave
    // it so. The client's own archive then fills it.
    for (const std::string& file : {other, Application::ArchivePath()}) {
        Files::Replace(file, damaged);
        EXPECT_FALSE(Bundle::Open(file + "!assets/b.bytes")->Load("Note")) << file;
        EXPECT_EQ(ArchiveDamage::First().has_value(), file != other);
    }
    EXPECT_EQ(ArchiveDamage::First(), "the archive " + Application::ArchivePath() +
                                          " is damaged: assets/b.bytes: Assets/Data/Note.txt fails its checksum");

    std::string renamed = archive.Finish();
    // A zip keeps its directory at the end, so the last match is the name there. The entry's own
    // header still says "assets", and the two no longer agree.
    renamed[renamed.rfind("assets/b.bytes")] = 'A';
    Files::Replace(other, renamed);
    EXPECT_EQ(ErrorOf([&] { FileRange::Open(other + "!assets/b.bytes"); }),
              "cannot open " + other +
                  "!assets/b.bytes: the archive is damaged: its directory and its entry disagree on the name "
                  "Assets/b.bytes");
}

TEST(Bundle, OpensInsideAnArchiveAndOutlivesItsFile) {
    test::EngineLogCapture log;
    ZipWriter archive;
    archive.Add("assets/b.bytes", SampleBundle(), Method::Store);
    const std::string file = InDataFolder("app.apk");
    Files::Replace(file, archive.Finish());

    const auto opening = Bundle::OpenAsync(file + "!assets/b.bytes");
    // Opening finishes while frames run, not inside the call.
    EXPECT_FALSE(opening.IsDone());
    test::RunFrames();
    ASSERT_TRUE(opening.IsDone() && opening.Result());
    // A missing entry gives a null bundle and a log line, which is the first of the two checked
    // below.
    EXPECT_FALSE(Bundle::Open(file + "!assets/none.bytes"));
    // The loads below have to work with the archive's file already deleted.
    Files::Delete(file);

    Bundle& bundle = *opening.Result();
    // Finds "Assets/Data/ui/Note.txt": letter case is ignored, and the leading folders and the
    // extension are left out.
    const AssetRef<Object> note = bundle.Load("UI/note");
    EXPECT_EQ(note.As<TextAsset>()->Bytes().size(), 300u);
    // The bare name leads to the same object, so an asset already loaded is not made twice.
    EXPECT_EQ(bundle.Load("Note"), note);
    // Three entries but two assets: the broken prefab is left out and logged.
    EXPECT_EQ(bundle.LoadAll().size(), 2u);
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("none.bytes"), HasSubstr("Broken.prefab")));

    bundle.Unload(true);
    // Unloading with true ends the assets already handed out, so note turns false, and the bundle
    // gives out nothing more.
    EXPECT_FALSE(note || bundle.Load("empty"));
}

}  // namespace
}  // namespace veldrane
