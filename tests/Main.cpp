#include "support/Sandbox.h"

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// Every test runs in a process of its own, as ctest runs them: the engine's managers, its clock and the player's save
// are static and live for the whole run, as in the game, so a test would find what the tests before it left. A run of
// this program that selects several tests starts itself once for each of them, with this set.
constexpr const char* kAloneVariable = "VELDRANE_TEST_ALONE";

// A filter that is one name, as ctest gives, selects one test at most.
bool RunsInline() {
    return std::getenv(kAloneVariable) || std::getenv("GTEST_TOTAL_SHARDS") || GTEST_FLAG_GET(list_tests) ||
           !GTEST_FLAG_GET(internal_run_death_test).empty() ||
           GTEST_FLAG_GET(filter).find_first_of("*?:-") == std::string::npos;
}

// Runs this program again with these arguments, and gives its exit status, or -1 when it did not end by itself. With
// `output`, what it writes to its standard output goes there.
int RunAgain(std::vector<std::string> arguments, std::string* output) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables{std::string(kAloneVariable) + "=1"};
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    int ends[2] = {-1, -1};
    if (output && pipe(ends) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
    }
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(ends[1]);
        char block[4096];
        for (ssize_t count; (count = read(ends[0], block, sizeof block)) != 0;) {
            if (count > 0) output->append(block, static_cast<size_t>(count));
            if (count < 0 && errno != EINTR) break;
        }
        close(ends[0]);
    }
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The full names of the tests that the arguments select, from the list that the program gives: a suite's line ends
// in a dot, and each of its tests follows on an indented line, with what it was made from after the name.
std::vector<std::string> SelectedTests(std::vector<std::string> arguments) {
    arguments.emplace_back("--gtest_list_tests");
    std::string listing;
    if (RunAgain(std::move(arguments), &listing) != 0) return {};
    std::vector<std::string> tests;
    std::string suite;
    size_t begin = 0;
    for (size_t end; (end = listing.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::string_view line = std::string_view(listing).substr(begin, end - begin);
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;
        const std::string_view name = line.substr(first, line.find(' ', first) - first);
        if (first == 0) {
            suite = name;
        } else {
            tests.push_back(suite + std::string(name));
        }
    }
    return tests;
}

int RunEachAlone(const std::vector<std::string>& arguments, const std::vector<std::string>& tests) {
    std::vector<std::string> common;
    for (const std::string& argument : arguments) {
        if (!argument.starts_with("--gtest_filter=")) common.push_back(argument);
    }
    std::vector<std::string> failed;
    for (const std::string& test : tests) {
        std::vector<std::string> alone = common;
        alone.push_back("--gtest_filter=" + test);
        std::fflush(stdout);
        if (RunAgain(std::move(alone), nullptr) != 0) failed.push_back(test);
    }
    std::printf("[==========] %zu tests, each in a process of its own.\n", tests.size());
    std::printf("[  PASSED  ] %zu tests.\n", tests.size() - failed.size());
    for (const std::string& test : failed) std::printf("[  FAILED  ] %s\n", test.c_str());
    return failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    testing::InitGoogleMock(&argc, argv);
    if (!RunsInline()) {
        if (const std::vector<std::string> tests = SelectedTests(arguments); tests.size() > 1) {
            return RunEachAlone(arguments, tests);
        }
    }
    const veldrane::test::Sandbox sandbox;
    return RUN_ALL_TESTS();
}
