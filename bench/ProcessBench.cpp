// Figures that need a fresh process: the processor time of a launch, and the peak memory of play. Each runs the
// headless client that sits beside this program on a scenario of its own, and reads what the child used from wait4.
#include "bench/ProcessBench.h"

#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>

extern char** environ;

namespace veldrane {
namespace {

namespace fs = std::filesystem;

using SteadyClock = std::chrono::steady_clock;

constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr double kBytesPerKiB = 1024.0;

// Runs after the scenario's own lines, which must not return early.
constexpr std::string_view kPrintPeak = R"lua(
for line in io.lines("/proc/self/status") do
    if line:find("^VmHWM:") then print(line) end
end
)lua";

struct ChildUse {
    double processorSeconds = 0;
    double peakMiB = 0;
};

double SecondsOf(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; }

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A child's wait4 peak would count the pages of this process, which it shares until it starts its program, so each
// child prints its own high-water mark at its end.
double PeakOf(std::string_view output) {
    const size_t start = output.rfind(kPeakMemoryLabel);
    if (start == std::string_view::npos) Fail("the child told no peak of its memory");
    const std::string_view line = output.substr(start + kPeakMemoryLabel.size());
    const std::optional<double> kiB = ParseNumber<double>(line.substr(0, line.find("kB")));
    if (!kiB) Fail("the child's peak reads \"{}\"", line.substr(0, line.find('\n')));
    return *kiB * kBytesPerKiB / kBytesPerMiB;
}

// The sandbox of the benchmarks sets SDL's drivers to those that need no display and no sound device; the children of
// the windowed launch need the window and the sound device that a player's game opens, as the benchmark found them.
constexpr std::array<const char*, 2> kSandboxedDrivers{"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};

std::vector<std::string> EnvironmentAtStart() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    return variables;
}

// Taken before main, and so before the sandbox.
const std::vector<std::string> kEnvironmentAtStart = EnvironmentAtStart();

std::vector<std::string> PlayersEnvironment() {
    std::vector<std::string> variables;
    const std::vector<std::string> now = EnvironmentAtStart();
    std::ranges::copy_if(now, std::back_inserter(variables), [](const std::string& variable) {
        return std::ranges::none_of(kSandboxedDrivers, [&](std::string_view name) {
            return variable.starts_with(name) && variable.size() > name.size() && variable[name.size()] == '=';
        });
    });
    std::ranges::copy_if(kEnvironmentAtStart, std::back_inserter(variables), [](const std::string& variable) {
        return std::ranges::any_of(kSandboxedDrivers, [&](std::string_view name) {
            return variable.starts_with(name) && variable.size() > name.size() && variable[name.size()] == '=';
        });
    });
    return variables;
}

// Its status and what it used; throws when it cannot start or fails. With no environment given, the child has this
// process's.
rusage SpawnAndWait(std::vector<std::string> arguments, const fs::path& output,
                    std::optional<std::vector<std::string>> environment = std::nullopt) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const ScopeExit freeActions([&actions] { posix_spawn_file_actions_destroy(&actions); });
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> envp;
    if (environment) {
        for (std::string& variable : *environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
    }
    pid_t child = 0;
    if (const int error =
            posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment ? envp.data() : environ);
        error != 0) {
        Fail("cannot start {}: {}", arguments[0], std::strerror(error));
    }
    int status = 0;
    rusage use{};
    if (wait4(child, &status, 0, &use) != child) Fail("cannot wait for {}", arguments[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("{} failed", arguments[0]);
    return use;
}

ChildUse RunChild(std::vector<std::string> arguments, const fs::path& output) {
    const rusage use = SpawnAndWait(std::move(arguments), output);
    return {SecondsOf(use.ru_utime) + SecondsOf(use.ru_stime), PeakOf(Files::Read(output.string()))};
}

// The headless client on a scenario, in a data folder of its own.
ChildUse RunScenario(std::string_view name, std::string_view source) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("veldrane-bench-{}-{}", name, getpid());
    fs::create_directories(folder);
    const fs::path scenario = folder / "scenario.lua";
    Files::Replace(scenario.string(), fmt::format("{}\n{}", source, kPrintPeak));
    const ChildUse use = RunChild(
        {(ProgramFolder() / "veldrane-drive").string(), "--data", (folder / "data").string(), scenario.string()},
        folder / "output.txt");
    fs::remove_all(folder);
    return use;
}

// Both end by saving what they drew, which takes the same work of each.
std::string UntilTitle(const fs::path& picture) {
    return fmt::format(R"lua(
for _ = 1, 30 * 60 do
    if Nav.Current() == "login" then
        drive.screenshot("{}")
        break
    end
    drive.frames(1)
end
assert(Nav.Current() == "login", "the title screen did not open")
)lua",
                       picture.string());
}

// Processor time from launch to the title screen, against a program that opens the device and draws one picture. The
// launch's picture is the whole screen with the title on it.
void LaunchToTitle(benchmark::State& state) {
    double game = 0, picture = 0, picturePeak = 0;
    const fs::path saved = fs::temp_directory_path() / fmt::format("veldrane-bench-{}.png", getpid());
    for ([[maybe_unused]] auto iteration : state) {
        const double launch = RunScenario("launch", UntilTitle(saved)).processorSeconds;
        game += launch;
        state.SetIterationTime(launch);
        const ChildUse reference =
            RunChild({fs::read_symlink("/proc/self/exe").string(), std::string(kOnePictureFlag), saved.string()},
                     fs::path(saved).replace_extension(".txt"));
        picture += reference.processorSeconds;
        picturePeak = reference.peakMiB;
    }
    fs::remove(saved);
    fs::remove(fs::path(saved).replace_extension(".txt"));
    const auto count = static_cast<double>(state.iterations());
    state.counters["game_cpu_s"] = game / count;
    state.counters["picture_cpu_s"] = picture / count;
    state.counters["vs_picture"] = game / picture;
    // What the libraries alone take, for the memory figure.
    state.counters["picture_peak_MiB"] = picturePeak;
}
BENCHMARK(LaunchToTitle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a windowed child printed: the moment of a frame on the steady clock, and how many frames it ran to it.
struct FrameMoment {
    SteadyClock::time_point at;
    int frames = 0;
};

// A number that the child printed on a line of its own after the label; none when it printed no such line.
std::optional<int64_t> PrintedNumber(const std::string& text, std::string_view label) {
    for (const std::string_view line : Split(text, '\n')) {
        if (!line.starts_with(label)) continue;
        const std::optional<int64_t> value = ParseNumber<int64_t>(line.substr(label.size()));
        if (!value) Fail("the child's line reads \"{}\"", line);
        return value;
    }
    return std::nullopt;
}

std::optional<FrameMoment> MomentOf(const std::string& text, std::string_view atLabel, std::string_view framesLabel) {
    const std::optional<int64_t> at = PrintedNumber(text, atLabel);
    const std::optional<int64_t> frames = PrintedNumber(text, framesLabel);
    if (!at || !frames) return std::nullopt;
    return FrameMoment{SteadyClock::time_point(std::chrono::nanoseconds(*at)), static_cast<int>(*frames)};
}

// Wall time from starting a child to its first drawn frame, and for the client to its title being current, each
// with the frames it ran to them; started in a fresh data folder.
struct WallTimes {
    double drawn = 0;
    int drawnFrames = 0;
    double current = 0;
    int currentFrames = 0;
    // Processor time to the first drawn frame, of the main thread and of the whole process.
    double mainCpu = 0;
    double processCpu = 0;
};

WallTimes WallToFirstFrame(std::string_view flag, std::string_view name) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("veldrane-bench-{}-{}", name, getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path output = folder / "output.txt";
    const SteadyClock::time_point start = SteadyClock::now();
    SpawnAndWait({fs::read_symlink("/proc/self/exe").string(), std::string(flag), (folder / "data").string()}, output,
                 PlayersEnvironment());
    const std::string text = Files::Read(output.string());
    fs::remove_all(folder);
    const std::optional<FrameMoment> drawn = MomentOf(text, kDrawnAtLabel, kFramesLabel);
    if (!drawn) Fail("the child did not say when it drew: {}", text);
    const FrameMoment current = MomentOf(text, kCurrentAtLabel, kCurrentFramesLabel).value_or(*drawn);
    const auto since = [start](SteadyClock::time_point moment) {
        return std::chrono::duration<double>(moment - start).count();
    };
    const auto cpuSeconds = [&text](std::string_view label) {
        return static_cast<double>(PrintedNumber(text, label).value_or(0)) * 1e-9;
    };
    return {since(drawn->at),          drawn->frames,
            since(current.at),         current.frames,
            cpuSeconds(kMainCpuLabel), cpuSeconds(kProcessCpuLabel)};
}

// Wall time from launch to the title's first drawn frame in a real window, the frames paced as a player's are,
// against a program that opens the same window and shows one picture. Both start alike, from this program, each in a
// data folder of its own; they alternate, so that both see the machine alike. The title's first drawn frame is the
// first picture that holds the title frame, which the login scene opens while it is still loading; `current_s` and
// `current_frame` are the later frame in which the load has ended and the title has become the current screen. The
// processor times are to the first drawn frame, of the main thread and of all threads.
void WindowedLaunch(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("there is no display: set DISPLAY, as docs/performance.md does with Xvfb");
        return;
    }
    double game = 0, current = 0, picture = 0, gameMainCpu = 0, gameCpu = 0, pictureMainCpu = 0, pictureCpu = 0;
    WallTimes last;
    for ([[maybe_unused]] auto iteration : state) {
        last = WallToFirstFrame(kWindowedTitleFlag, "windowed-title");
        game += last.drawn;
        current += last.current;
        gameMainCpu += last.mainCpu;
        gameCpu += last.processCpu;
        state.SetIterationTime(last.drawn);
        const WallTimes reference = WallToFirstFrame(kWindowedPictureFlag, "windowed-picture");
        picture += reference.drawn;
        pictureMainCpu += reference.mainCpu;
        pictureCpu += reference.processCpu;
    }
    const auto count = static_cast<double>(state.iterations());
    state.counters["game_s"] = game / count;
    state.counters["picture_s"] = picture / count;
    state.counters["game_main_cpu_s"] = gameMainCpu / count;
    state.counters["game_cpu_s"] = gameCpu / count;
    state.counters["picture_main_cpu_s"] = pictureMainCpu / count;
    state.counters["picture_cpu_s"] = pictureCpu / count;
    state.counters["title_frame"] = last.drawnFrames;
    state.counters["current_s"] = current / count;
    state.counters["current_frame"] = last.currentFrames;
    state.counters["vs_picture"] = game / picture;
}
BENCHMARK(WindowedLaunch)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level loads, each with two shots, drawing aside.
std::string LevelLoads(int count) {
    return fmt::format(R"lua(
math.randomseed(7)
for load = 0, {} - 1 do
    drive.play(1 + load % 40, {{ index = 101 + load % 40 }})
    for _ = 1, 2 do
        if drive.board().state ~= "PLAY" then break end
        drive.shoot(20 + math.random() * 140)
    end
end
)lua",
                       count);
}

// The peak of play, and how it grows from 40 level loads, which play each level of the package once, to 200.
void PeakMemory(benchmark::State& state) {
    ChildUse few, many;
    for ([[maybe_unused]] auto iteration : state) {
        few = RunScenario("few", LevelLoads(40));
        many = RunScenario("many", LevelLoads(200));
    }
    state.counters["peak_MiB_40_loads"] = few.peakMiB;
    state.counters["peak_MiB_200_loads"] = many.peakMiB;
    state.counters["growth"] = many.peakMiB / few.peakMiB;
}
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace veldrane
