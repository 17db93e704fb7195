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

// Someone who may not write in a folder of another's that says so: root may write anywhere.
void BecomeSomeoneElse() {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
}

TEST(FolderLock, AFolderThatCannotBeWrittenToNeedsALockOnlyIfItHasTheFile) {
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case {
        bool lockFileThere;
        int exitCode;  // 0: a lock that holds nothing; 1: one that holds, and keeps a second taker out
    };
    for (const Case& test : {Case{false, 0}, Case{true, 1}}) {
        std::string folder = testing::TempDir() + "/read-only-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder.data()));
        if (test.lockFileThere) Files::Replace(folder + "/.lock", "");
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        EXPECT_EXIT(
            {
                BecomeSomeoneElse();
                const auto lock = FolderLock::TryTake(folder);
                if (!lock) _exit(3);
                if (lock->Holds() && FolderLock::TryTake(folder)) _exit(4);
                _exit(lock->Holds() ? 1 : 0);
            },
            testing::ExitedWithCode(test.exitCode), "")
            << test.lockFileThere;
        chmod(folder.c_str(), 0755);
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace veldrane
