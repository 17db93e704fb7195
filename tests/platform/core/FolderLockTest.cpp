#include "platform/core/DataFiles.h"
#include "platform/core/Files.h"
#include "platform/core/FolderLock.h"
#include "support/Engine.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace veldrane {
namespace {

using namespace test;
using testing::HasSubstr;

TEST(FolderLock, OneProcessAtATimeUntilItEndsHoweverItEnds) {
    const std::string& folder = Application::persistentDataPath;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const auto lock = FolderLock::TryTake(folder);
        const char taken = lock ? 'y' : 'n';
        (void)!write(ready[1], &taken, 1);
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

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    auto lock = FolderLock::TryTake(folder);
    EXPECT_TRUE(lock);
    // Within one process too, and it is free again once its holder is gone.
    EXPECT_FALSE(FolderLock::TryTake(folder));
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
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    std::filesystem::remove_all(outside);
}

// Someone who may not write in a folder of another's that says so: root may write anywhere.
void BecomeSomeoneElse() {
    constexpr uid_t kNobody = 65534;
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
        ASSERT_TRUE(mkdtemp(folder.data()));
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        {
            const auto writer = test.writerHoldsIt ? FolderLock::TryTake(folder) : nullptr;
            ASSERT_EQ(writer != nullptr, test.writerHoldsIt);
            ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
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
        chmod(folder.c_str(), 0755);
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace veldrane
