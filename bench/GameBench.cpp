// The whole client on the sample game, booted once in the benchmark's process: frames of play with and without
// drawing, set against a loop that only draws the same vertices. Each figure that is a ratio is taken within one
// benchmark, so that the machine's mood on the day cancels out.
#include "assets/AssetBundleWorker.h"
#include "bench/FrameRecord.h"
#include "drive/runner/Driver.h"
#include "luahost/LuaToAddonMgr.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Widget.h"
#include "support/Engine.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <ctime>

namespace veldrane {
namespace {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

constexpr int kFinger = 0;
// A finger that aims sways this far either way, a pixel a frame.
constexpr int kSwayPixels = 40;
constexpr int kBareFrames = 200;
constexpr int kBareWarmFrames = 10;
constexpr int kTurnFrames = 20 * 60;
constexpr int kHoldFrames = 3;

// Level texts, whose rows count up from the bottom. Odd rows are one cell short. `BenchBoard` colours in stripes that
// never make a group of three, so that no shot clears anything; `BenchDropBoard` hangs a large block from a band of one
// colour that a shot of that colour at the bottom left cell reaches through a column of it: the band and the column
// burst, and the block falls.
constexpr std::string_view kLevels = R"lua(
local function level(bubbles, colors)
    local items = {}
    for _, b in ipairs(bubbles) do
        items[#items + 1] = ('{"x": %d, "y": %d, "c": %d, "t": 0}'):format(b[1], b[2], b[3])
    end
    return ('{"bubbles": [%s], "boardCondition": {"color": [%s], "startColor": [0], "starScore": [100, 200, 300],'
        .. ' "moveCount": 99}}'):format(table.concat(items, ", "), table.concat(colors, ", "))
end

local function cells(rows, colour)
    local list = {}
    for y = 0, rows - 1 do
        for x = 0, (y % 2 == 0 and 9 or 8) do list[#list + 1] = { x, y, colour(x, y) } end
    end
    return list
end

function BenchBoard(rows)
    return level(cells(rows, function(x, y) return 1 + (x + 2 * y) % 3 end), { 0, 1, 2, 3 })
end

DROP_ROWS = 24

function BenchDropBoard(colour)
    local others = {}
    for c = 0, 3 do
        if c ~= colour then others[#others + 1] = c end
    end
    return level(cells(DROP_ROWS, function(x, y)
        local fromTop = DROP_ROWS - 1 - y
        if fromTop == 0 then return others[1] end
        if fromTop <= 3 or x == 0 then return colour end
        return others[2 + (x + y) % 2]
    end), { 0, 1, 2, 3 })
end

-- The shooter's first colour is the game's choice: the band takes it, and the level is played again until they agree.
function PlayDropBoard()
    local colour = 0
    for _ = 1, 20 do
        drive.play(BenchDropBoard(colour))
        local shooter = drive.board().shooter.c
        if shooter == colour then return #drive.board().bubbles end
        colour = shooter
    end
    error("the shooter never took the band's colour")
end

-- The first levels of the sample package, each played by a seeded random player for up to that many shots.
function PlaySeeded(levels, shots)
    math.randomseed(5)
    for level = 1, levels do
        drive.play(level, { index = level + 100 })
        for _ = 1, shots do
            if drive.board().state ~= "PLAY" then break end
            drive.shoot(20 + math.random() * 140)
        end
    end
end
)lua";

// Rows of nineteen bubbles to a pair.
constexpr int RowsFor(int bubbles) { return bubbles / 19 * 2; }

// Lives as long as the process; the sandbox shuts the engine down at the end. Null when the client cannot start,
// which happens when other benchmarks have used the engine in this process first.
test::Driver* BootedGame() {
    static test::Driver* const driver = []() -> test::Driver* {
        LaunchOptions options;
        options.dataFolder = Application::persistentDataPath + "/game";
        auto* booted = new test::Driver(options, 1);
        try {
            // As in a window, the device is there before anything loads, at the picture's size.
            GraphicsDevice::Get();
            booted->Boot();
            booted->Run(kLevels, "=levels");
            return booted;
        } catch (const std::exception& error) {
            fmt::print(stderr, "the client cannot start here: {}\n", error.what());
            return nullptr;
        }
    }();
    return driver;
}

test::Driver& Game() { return *BootedGame(); }

// The game's benchmarks need a process of their own, or one in which only they have run.
bool GameIsUp(benchmark::State& state) {
    if (BootedGame()) return true;
    state.SkipWithError("the client did not start: run the game's figures alone, as docs/performance.md does");
    return false;
}

void RunLua(const std::string& source) { Game().Run(source, "=bench"); }

double GlobalNumber(const char* name) {
    lua_State* L = LuaToAddonMgr::m_L;
    lua_getglobal(L, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

// Where a finger aims at that many degrees from the shooter, on a board that is ready to play.
Vec2 AimSpot(std::string_view aim) {
    RunLua(fmt::format("benchX, benchY = drive.aimSpot({})", aim));
    return {static_cast<float>(GlobalNumber("benchX")), static_cast<float>(GlobalNumber("benchY"))};
}

void PlayBoard(std::string_view levelExpression) { RunLua(fmt::format("drive.play({})", levelExpression)); }

bool TurnEnded() {
    RunLua("benchEnded = drive.turnEnded() and 1 or 0");
    return GlobalNumber("benchEnded") != 0;
}

bool LuaIsTrue(std::string_view expression) {
    RunLua(fmt::format("benchTrue = ({}) and 1 or 0", expression));
    return GlobalNumber("benchTrue") != 0;
}

// Frames reach the device and wait for it, as a window's would.
void DrawOnDevice(const Frame& frame) {
    GraphicsDevice::Get().Draw(frame, {0, 0, Screen::Width(), Screen::Height()});
    glFinish();
}

// Draws the game's frames for as long as it lives, and adds up the time that drawing them took.
class Drawing {
public:
    Drawing() {
        Graphics::SetPresenter([this](const Frame& frame) {
            const auto start = SteadyClock::now();
            DrawOnDevice(frame);
            mTime += SteadyClock::now() - start;
        });
    }
    Drawing(const Drawing&) = delete;
    ~Drawing() { Graphics::SetPresenter({}); }

    Seconds Time() const { return mTime; }

private:
    Seconds mTime{0};
};

// Each frame moves the finger by a pixel, so that the aim line and the guide are built anew.
class Aim {
public:
    explicit Aim(Vec2 spot) : mSpot(spot) {
        InputFeed::TouchDown(kFinger, mSpot);
        for (int frame = 0; frame < kHoldFrames; ++frame) FrameLoop::Step();
    }
    Aim(const Aim&) = delete;
    // Lifted below the aiming area, where a touch fires nothing.
    ~Aim() {
        const Vec2 away(mSpot.x, 1);
        InputFeed::TouchMove(kFinger, away);
        FrameLoop::Step();
        InputFeed::TouchUp(kFinger, away);
        FrameLoop::Step();
    }

    // Kept apart, so that a profiler can be told to look at these frames alone.
    [[gnu::noinline]] void Frame() {
        mSway = (mSway + 1) % (4 * kSwayPixels);
        const int offset = mSway < 2 * kSwayPixels ? mSway - kSwayPixels : 3 * kSwayPixels - mSway;
        InputFeed::TouchMove(kFinger, mSpot + Vec2(offset, 0));
        FrameLoop::Step();
    }

private:
    Vec2 mSpot;
    int mSway = 0;
};

// The loop to set frames against: a full board's aiming frame as the game last drew it, its vertices and its
// batches, drawn again and waited for as the game's frames are. Made at the aim that `AimingFrame` sways about.
class BareLoop {
public:
    BareLoop() {
        PlayBoard(fmt::format("BenchBoard({})", RowsFor(950)));
        {
            Aim aim(AimSpot("75"));
            for (int frame = 0; frame < kSwayPixels; ++frame) aim.Frame();
            mFrame = Graphics::LastFrame();
        }
    }

    Seconds DrawOnce() const {
        const auto start = SteadyClock::now();
        DrawOnDevice(mFrame);
        return SteadyClock::now() - start;
    }
    Seconds Average(int frames) const {
        Seconds total{0};
        for (int frame = 0; frame < frames; ++frame) total += DrawOnce();
        return total / frames;
    }

private:
    Frame mFrame;
};

const BareLoop& Bare() {
    static const BareLoop loop;
    return loop;
}

// Of this thread alone: what a frame cost, without the time that the machine gave to others meanwhile.
Seconds ThreadProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return Seconds(static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

// The play screen's first frame, kept apart so that a profiler can be told to look at it alone: not a tail call, so
// that it stays on the stack.
[[gnu::noinline]] void StepLevelStartFrame() {
    FrameLoop::Step();
    benchmark::ClobberMemory();
}

// Times frames one by one and keeps the slowest, with a copy of its picture, which the bare loop then draws again:
// the same vertices, batches and textures, the textures already on the device. Each frame's own picture is also drawn
// once more at once, bare, so that the slowest of the game's frames can be set against the slowest of as many bare
// ones that met the machine at the same moments.
class WorstFrame {
public:
    void Step(void (*step)() = nullptr) {
        const auto start = SteadyClock::now();
        const Seconds processorStart = ThreadProcessorTime();
        step ? step() : FrameLoop::Step();
        const Seconds frame = SteadyClock::now() - start;
        mLast = frame;
        mLastProcessor = ThreadProcessorTime() - processorStart;
        mWorstProcessor = std::max(mWorstProcessor, mLastProcessor);
        ++mFrames;
        if (mFrames == 1) {
            mFirst = frame;
            mFirstProcessor = ThreadProcessorTime() - processorStart;
        }
        if (frame > mWorst) {
            mWorst = frame;
            mWorstAt = mFrames;
            mPicture = Graphics::LastFrame();
        }
        // Outside the frame: in a window the loader threads have the rest of the frame's period for their reads.
        Orlin::AssetBundleWorker::WaitForReads();
        mPaired = Graphics::LastFrame();
        const auto bareStart = SteadyClock::now();
        DrawOnDevice(mPaired);
        mPairedBareWorst = std::max(mPairedBareWorst, Seconds(SteadyClock::now() - bareStart));
    }

    Seconds Worst() const { return mWorst; }
    Seconds WorstProcessor() const { return mWorstProcessor; }
    // The first frame timed, whichever was the worst.
    Seconds First() const { return mFirst; }
    Seconds FirstProcessor() const { return mFirstProcessor; }
    Seconds Last() const { return mLast; }
    Seconds LastProcessor() const { return mLastProcessor; }
    int Frames() const { return mFrames; }
    // Counted from 1, the first frame timed.
    int WorstAt() const { return mWorstAt; }

    void Report(benchmark::State& state) const {
        // After frames that are not counted, so that sending its textures and building its programs are not in it.
        for (int frame = 0; frame < kBareWarmFrames; ++frame) DrawOnDevice(mPicture);
        Seconds bare{0}, bareProcessor{0}, bareWorst{0};
        for (int frame = 0; frame < kBareFrames; ++frame) {
            const auto start = SteadyClock::now();
            const Seconds processorStart = ThreadProcessorTime();
            DrawOnDevice(mPicture);
            const Seconds drawn = SteadyClock::now() - start;
            bare += drawn;
            bareWorst = std::max(bareWorst, drawn);
            bareProcessor += ThreadProcessorTime() - processorStart;
        }
        bare /= kBareFrames;
        bareProcessor /= kBareFrames;
        state.counters["worst_ms"] = mWorst.count() * 1e3;
        state.counters["worst_cpu_ms"] = mWorstProcessor.count() * 1e3;
        state.counters["worst_at"] = mWorstAt;
        state.counters["frames"] = mFrames;
        state.counters["bare_ms"] = bare.count() * 1e3;
        state.counters["bare_cpu_ms"] = bareProcessor.count() * 1e3;
        // How far the machine alone spreads the same frame: the slowest of the bare loop's.
        state.counters["bare_worst_ms"] = bareWorst.count() * 1e3;
        state.counters["vs_bare"] = mWorst / bare;
        state.counters["cpu_vs_bare"] = mWorstProcessor / bareProcessor;
        // Against the slowest of the bare copies drawn beside the game's frames, one for each.
        state.counters["paired_bare_worst_ms"] = mPairedBareWorst.count() * 1e3;
        state.counters["vs_bare_worst"] = mWorst / mPairedBareWorst;
    }

private:
    Seconds mWorst{0};
    Seconds mWorstProcessor{0};
    Seconds mFirst{0};
    Seconds mFirstProcessor{0};
    Seconds mLast{0};
    Seconds mLastProcessor{0};
    int mFrames = 0;
    int mWorstAt = 0;
    Frame mPicture;
    Frame mPaired;
    Seconds mPairedBareWorst{0};
};

// Counts what the main thread allocates in the calls that it is given. With VELDRANE_TRACE_ALLOCATIONS set in the
// environment, it also prints the call stack of each of those allocations to standard error, for `c++filt` to read.
class AllocationCounter {
public:
    template <class Call>
    void Count(const Call& call) {
        const size_t before = test::AllocationCount();
        if (mTrace) test::WatchAllocations(PrintCallStack);
        call();
        test::WatchAllocations(nullptr);
        mTotal += test::AllocationCount() - before;
    }
    size_t Total() const { return mTotal; }

private:
    static void PrintCallStack(size_t size) {
        constexpr int kDepth = 32;
        std::array<void*, kDepth> frames{};
        const int depth = backtrace(frames.data(), kDepth);
        const std::string heading = fmt::format("operator new of {} bytes:\n", size);
        // Through the descriptor, since a stream could allocate.
        [[maybe_unused]] const auto written = write(STDERR_FILENO, heading.data(), heading.size());
        backtrace_symbols_fd(frames.data(), depth, STDERR_FILENO);
    }

    bool mTrace = std::getenv("VELDRANE_TRACE_ALLOCATIONS") != nullptr;
    size_t mTotal = 0;
};

void ReportPerFrame(benchmark::State& state, std::string_view name, double total) {
    state.counters[std::string(name)] = total / static_cast<double>(state.iterations());
}

// What a window does with the rest of a frame's period once it has drawn the frame, outside the frame's time.
void IdleAsAWindowDoes(SteadyClock::time_point frameStart) {
    constexpr auto kPeriod = std::chrono::nanoseconds(std::chrono::seconds(1)) / 60;
    if (GraphicsDevice::IsOpen()) GraphicsDevice::Get().UseIdleTime(frameStart + kPeriod);
}

// One frame as a window paces it, untimed; the loader threads' reads are waited for after it.
void PacedStep() {
    const auto start = SteadyClock::now();
    FrameLoop::Step();
    IdleAsAWindowDoes(start);
    Orlin::AssetBundleWorker::WaitForReads();
}

// The title drawn for a moment before a tap, as a player sees it before tapping, so that the device's first drawing in
// the process (its programs, and the driver's code for them) is not counted as the load's.
void DrawTitle() {
    constexpr int kTitleFrames = 10;
    for (int frame = 0; frame < kTitleFrames; ++frame) PacedStep();
}

// The frames of a screen's load, from the tap that starts it to the screen being ready, each timed: the largest time of
// the main thread in one of them, which it was, and the largest by the clock.
class LoadFrames {
public:
    void Note(Seconds frame, Seconds processor) {
        ++mFrames;
        if (processor > mWorstProcessor) {
            mWorstProcessor = processor;
            mWorstAt = mFrames;
        }
        mWorst = std::max(mWorst, frame);
    }
    // One frame, timed; the rest of its period and the loader threads' reads come after it, outside its time.
    void Step() {
        const auto start = SteadyClock::now();
        const Seconds processorStart = ThreadProcessorTime();
        FrameLoop::Step();
        Note(SteadyClock::now() - start, ThreadProcessorTime() - processorStart);
        IdleAsAWindowDoes(start);
        Orlin::AssetBundleWorker::WaitForReads();
    }
    // Until the condition holds, then that many frames more.
    void StepUntil(std::string_view condition, std::string_view failure, int framesAfter) {
        constexpr int kLimitFrames = 60 * 60;
        for (int frame = 0; !LuaIsTrue(condition); ++frame) {
            if (frame == kLimitFrames) Fail("{}", failure);
            Step();
        }
        for (int frame = 0; frame < framesAfter; ++frame) Step();
    }

    // `prefix` + worst_main_ms, worst_ms, worst_at (counted from 1) and frames.
    void Report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "worst_main_ms"] = mWorstProcessor.count() * 1e3;
        state.counters[prefix + "worst_ms"] = mWorst.count() * 1e3;
        state.counters[prefix + "worst_at"] = mWorstAt;
        state.counters[prefix + "frames"] = mFrames;
    }

private:
    Seconds mWorstProcessor{0}, mWorst{0};
    int mFrames = 0, mWorstAt = 0;
};

// Set by the benchmarks that need a process in which the client has only shown its title.
bool gLeftTheTitle = false;

bool OnlyTitleShown(benchmark::State& state, const char* skipped) {
    if (!gLeftTheTitle && LuaIsTrue("Nav.Current() == 'login'")) {
        gLeftTheTitle = true;
        return true;
    }
    state.SkipWithError(skipped);
    return false;
}

// The worst frame of a level's start, drawn, from the play screen's first frame to the first frames of aiming,
// against the bare loop's drawing of that frame's picture. It needs a process in which the play screen has not opened
// yet, so it comes first. `first_ms` and `first_cpu_ms` are the play screen's first frame, whichever frame was the
// worst. The screen's loading is timed apart: `load_worst_main_ms` is the main thread's largest time in one frame
// from the tap to the level being playable, the loading's own frames included.
void LevelStart(benchmark::State& state) {
    if (!GameIsUp(state) ||
        !OnlyTitleShown(state, "another screen has been open in this process: run LevelStart first"))
        return;
    constexpr int kLimitFrames = 60 * 60;
    constexpr int kAimFrames = 20;
    const Drawing drawing;
    DrawTitle();
    WorstFrame frames;
    // Every frame from the tap to the level being playable, the screen's loading included.
    LoadFrames load;
    for ([[maybe_unused]] auto iteration : state) {
        RunLua("Nav.Play(1, { index = 101, bomb = 0, rocket = 0, rainbow = 0, keys = 0 })");
        load.StepUntil("Nav.Current() == 'play'", "the play screen did not open", 0);
        for (int frame = 0; !LuaIsTrue("drive.puzzleReady()"); ++frame) {
            if (frame == kLimitFrames) Fail("the level did not become playable");
            if (LuaIsTrue("drive.tutorialSpot()")) Fail("a tutorial opened");
            frames.Step(frame == 0 ? &StepLevelStartFrame : nullptr);
            load.Note(frames.Last(), frames.LastProcessor());
        }
        const Vec2 spot = AimSpot("75");
        InputFeed::TouchDown(kFinger, spot);
        for (int frame = 0; frame < kAimFrames; ++frame) {
            InputFeed::TouchMove(kFinger, spot + Vec2(frame, 0));
            frames.Step();
        }
        const Vec2 away(spot.x, 1);
        InputFeed::TouchMove(kFinger, away);
        FrameLoop::Step();
        InputFeed::TouchUp(kFinger, away);
        FrameLoop::Step();
    }
    frames.Report(state);
    state.counters["first_ms"] = frames.First().count() * 1e3;
    state.counters["first_cpu_ms"] = frames.FirstProcessor().count() * 1e3;
    load.Report(state, "load_");
}
BENCHMARK(LevelStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// The map's and the title's loads, timed as a level's start is: the largest time of the main thread in one frame from
// the tap to the screen's first second, the loading's own frames included. From the title's Play to the map
// (`map_`), from the map's level button to the level being playable (`level_`, the way a player opens a level), from
// a level left to the map (`map_return_`), and from the map's back to the title (`title_`). It needs a process in which
// the client has only shown its title.
void MapStart(benchmark::State& state) {
    if (!GameIsUp(state) || !OnlyTitleShown(state, "another screen has been open in this process: run MapStart alone"))
        return;
    // The screen's first second, in which it fades in.
    constexpr int kOpenedFrames = 60;
    const Drawing drawing;
    DrawTitle();
    LoadFrames toMap, toLevel, backToMap, toTitle;
    for ([[maybe_unused]] auto iteration : state) {
        // What the title's Play does.
        RunLua("Nav.Go('map')");
        toMap.StepUntil("Nav.Current() == 'map'", "the map did not open", kOpenedFrames);
        // What the map's level button does, timed as `LevelStart` times a level opened from the title.
        RunLua("Nav.Play(1, { index = 101, bomb = 0, rocket = 0, rainbow = 0, keys = 0 })");
        toLevel.StepUntil("drive.puzzleReady()", "the level did not become playable", 0);
        // What leaving a level does.
        RunLua("Nav.Go('map')");
        backToMap.StepUntil("Nav.Current() == 'map'", "the map did not open again", kOpenedFrames);
        // What the map's back does.
        RunLua("Nav.Go('login')");
        toTitle.StepUntil("Nav.Current() == 'login'", "the title did not open", kOpenedFrames);
    }
    toMap.Report(state, "map_");
    toLevel.Report(state, "level_");
    backToMap.Report(state, "map_return_");
    toTitle.Report(state, "title_");
}
BENCHMARK(MapStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// A frame of a full board while the player aims, drawn, against the bare loop; with the draw calls and our heap
// allocations in it.
void AimingFrame(benchmark::State& state) {
    if (!GameIsUp(state)) return;
    const BareLoop& bare = Bare();
    PlayBoard(fmt::format("BenchBoard({})", RowsFor(950)));
    const Drawing drawing;
    Aim aim(AimSpot("75"));
    for (int frame = 0; frame < 60; ++frame) aim.Frame();

    // Frame by frame with the bare loop, so that both see the machine alike.
    AllocationCounter allocations;
    const Seconds drawnBefore = drawing.Time();
    Seconds frames{0}, bareFrames{0};
    for ([[maybe_unused]] auto iteration : state) {
        const auto start = SteadyClock::now();
        allocations.Count([&aim] { aim.Frame(); });
        const Seconds frame = SteadyClock::now() - start;
        frames += frame;
        state.SetIterationTime(frame.count());
        bareFrames += bare.DrawOnce();
    }
    // The client's part of the frame, which is all but the drawing, and the drawing against the bare loop's.
    const Seconds drawn = drawing.Time() - drawnBefore;
    state.counters["client_us"] = (frames - drawn).count() * 1e6 / static_cast<double>(state.iterations());
    state.counters["drawn_vs_bare"] = drawn / bareFrames;
    ReportPerFrame(state, "allocations", static_cast<double>(allocations.Total()));
    state.counters["draw_calls"] = Graphics::Stats().drawCalls;
    state.counters["vertices"] = Graphics::Stats().vertices;
    state.counters["vs_bare"] = frames / bareFrames;
    // That of the surface drawn into, which must be the picture's.
    const glm::ivec2 surface = GraphicsDevice::Get().SurfaceSize();
    state.counters["width"] = surface.x;
    state.counters["height"] = surface.y;
}
BENCHMARK(AimingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame of a full board at rest, drawn.
void IdleFrame(benchmark::State& state) {
    if (!GameIsUp(state)) return;
    PlayBoard(fmt::format("BenchBoard({})", RowsFor(950)));
    const Drawing drawing;
    for (int frame = 0; frame < 60; ++frame) FrameLoop::Step();
    AllocationCounter allocations;
    for ([[maybe_unused]] auto iteration : state) allocations.Count([] { FrameLoop::Step(); });
    ReportPerFrame(state, "allocations", static_cast<double>(allocations.Total()));
    state.counters["draw_calls"] = Graphics::Stats().drawCalls;
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond);

// The worst frame of a turn in which some fifty bubbles burst and a hundred and seventy fall, drawn, against the bare
// loop's drawing of that frame's picture. The first turn is the first burst of the process, unless a benchmark before
// it burst something. The largest processor time of a frame on this thread tells a frame that worked long from one
// that the machine set aside.
void BurstAndDrop(benchmark::State& state) {
    if (!GameIsUp(state)) return;
    const Drawing drawing;
    WorstFrame frames;
    Seconds firstTurnWorst{0}, firstTurnWorstProcessor{0}, laterTurnsWorstProcessor{0};
    int fallen = 0;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        RunLua("benchBefore = PlayDropBoard()");
        const Vec2 spot = AimSpot("0, DROP_ROWS");
        state.ResumeTiming();

        const bool later = firstTurnWorst != Seconds{0};
        const auto step = [&] {
            frames.Step();
            if (later) laterTurnsWorstProcessor = std::max(laterTurnsWorstProcessor, frames.LastProcessor());
        };
        InputFeed::TouchDown(kFinger, spot);
        for (int frame = 0; frame < kHoldFrames; ++frame) step();
        InputFeed::TouchUp(kFinger, spot);
        for (int frame = 0; frame < kTurnFrames; ++frame) {
            step();
            state.PauseTiming();
            const bool ended = frame > kHoldFrames && TurnEnded();
            state.ResumeTiming();
            if (ended) break;
        }
        if (firstTurnWorst == Seconds{0}) {
            firstTurnWorst = frames.Worst();
            firstTurnWorstProcessor = frames.WorstProcessor();
        }
        state.PauseTiming();
        RunLua("benchAfter = #drive.board().bubbles");
        fallen = static_cast<int>(GlobalNumber("benchBefore") - GlobalNumber("benchAfter"));
        state.ResumeTiming();
    }
    state.counters["removed"] = fallen;
    state.counters["first_turn_worst_ms"] = firstTurnWorst.count() * 1e3;
    state.counters["first_turn_worst_cpu_ms"] = firstTurnWorstProcessor.count() * 1e3;
    // Without the first burst of the process: the worst of these is the frame in which the falls start.
    state.counters["later_turns_worst_cpu_ms"] = laterTurnsWorstProcessor.count() * 1e3;
    frames.Report(state);
}
BENCHMARK(BurstAndDrop)->Iterations(3)->Unit(benchmark::kMillisecond);

// A frame while aiming, drawing aside, on a board of 950 bubbles against one of 95.
void LargeBoardFrame(benchmark::State& state) {
    if (!GameIsUp(state)) return;
    const auto aimingFrames = [](int bubbles, int64_t frames) {
        PlayBoard(fmt::format("BenchBoard({})", RowsFor(bubbles)));
        Aim aim(AimSpot("75"));
        for (int frame = 0; frame < 60; ++frame) aim.Frame();
        const auto start = SteadyClock::now();
        for (int64_t frame = 0; frame < frames; ++frame) aim.Frame();
        return Seconds(SteadyClock::now() - start) / frames;
    };
    const Seconds small = aimingFrames(95, 600);
    const Seconds large = aimingFrames(950, 600);
    for ([[maybe_unused]] auto iteration : state) state.SetIterationTime(large.count());
    state.counters["vs_95"] = large / small;
}
BENCHMARK(LargeBoardFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Levels of the sample package played by a seeded random player, drawing aside: game time over the time it took.
void PlayWithoutDrawing(benchmark::State& state) {
    if (!GameIsUp(state)) return;
    static int frames = 0;
    static const FrameTask kCountFrames(FrameStage::Input, [] { ++frames; });
    double playTime = 0, gameTime = 0;
    for ([[maybe_unused]] auto iteration : state) {
        frames = 0;
        const auto start = SteadyClock::now();
        RunLua("PlaySeeded(8, 12)");
        playTime += Seconds(SteadyClock::now() - start).count();
        gameTime += frames * FrameLoop::kFrameSeconds;
    }
    state.counters["game_seconds"] = gameTime / static_cast<double>(state.iterations());
    state.counters["x_game_time"] = gameTime / playTime;
}
BENCHMARK(PlayWithoutDrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every frame of a few turns, written down as what it shows: each object's place in the tree, its world matrix and
// the colour and alpha of its widgets, and the picture's vertices and batches. A change that must move nothing is
// checked by writing it before and after and comparing the two files byte for byte.
class FrameRecord {
public:
    FrameRecord(const std::string& file, bool full) : mOut(std::fopen(file.c_str(), "w")), mFull(full) {
        if (!mOut) Fail("cannot write {}", file);
        FrameLoop::AddTask(FrameStage::Draw, [this] {
            if (mOut) Write();
        });
    }
    FrameRecord(const FrameRecord&) = delete;
    // The task stays for the rest of the run, so the record is never freed.
    ~FrameRecord() = delete;

    void Close() { std::fclose(std::exchange(mOut, nullptr)); }

private:
    static constexpr uint64_t kOffset = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) mHash = (mHash ^ bytes[i]) * kPrime;
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    void AddFloats(const float* values, size_t count) {
        Add(values, count * sizeof(float));
        if (!mFull) return;
        for (size_t i = 0; i < count; ++i) fmt::print(mOut, " {:a}", values[i]);
    }

    void WriteTree(const Transform& transform, int depth) {
        const GameObject& object = transform.GetGameObject();
        ++mObjects;
        Add(object.Name().data(), object.Name().size());
        AddValue(depth);
        AddValue(object.ActiveInHierarchy());
        if (mFull) fmt::print(mOut, "{} {} {}", depth, object.Name(), object.ActiveInHierarchy());
        AddFloats(&transform.WorldMatrix()[0][0], 16);
        for (Component* component : object.Components()) {
            const Widget* widget = component->As<Widget>();
            if (!widget) continue;
            const Color color = widget->GetColor();
            const float alpha = widget->FinalAlpha();
            AddFloats(&color.r, 4);
            AddFloats(&alpha, 1);
        }
        if (mFull) fmt::print(mOut, "\n");
        for (const Transform* child : transform.Children()) WriteTree(*child, depth + 1);
    }

    void Write() {
        mHash = kOffset;
        mObjects = 0;
        if (mFull) fmt::print(mOut, "frame {}\n", Time::FrameCount());
        for (const Transform* root : GameObject::Roots()) WriteTree(*root, 0);
        const uint64_t tree = std::exchange(mHash, kOffset);

        const Frame& frame = Graphics::LastFrame();
        static_assert(sizeof(FrameVertex) == 5 * sizeof(float));
        Add(frame.vertices.data(), frame.vertices.size() * sizeof(FrameVertex));
        if (mFull) {
            for (const FrameVertex& vertex : frame.vertices) {
                fmt::print(mOut, "v {:a} {:a} {:a} {:a} {:08x}\n", vertex.position.x, vertex.position.y, vertex.uv.x,
                           vertex.uv.y, std::bit_cast<uint32_t>(vertex.color));
            }
        }
        for (const Batch& batch : frame.batches) {
            // By name: the loader threads may make two textures in either order, which numbers them differently.
            const std::string texture = batch.state.texture ? batch.state.texture->Name() : std::string();
            AddValue(batch.firstQuad);
            AddValue(batch.quadCount);
            AddValue(batch.state.kind);
            Add(texture.data(), texture.size());
            AddValue(batch.state.clipCount);
            if (mFull) {
                fmt::print(mOut, "b {} {} {} {} {}\n", batch.firstQuad, batch.quadCount,
                           static_cast<int>(batch.state.kind), texture, batch.state.clipCount);
            }
        }
        fmt::print(mOut, "frame {} objects {} tree {:016x} quads {} batches {} picture {:016x}\n", Time::FrameCount(),
                   mObjects, tree, frame.vertices.size() / kQuadVertices, frame.batches.size(), mHash);
    }

    std::FILE* mOut;
    bool mFull;
    uint64_t mHash = kOffset;
    int mObjects = 0;
};

// A frame of the burst and drop, kept apart so that a profiler can be told to look at these frames alone.
[[gnu::noinline]] void StepTurnFrame() { Game().Step(); }

// The shot of the burst and drop, and the frames of its turn.
void PlayDropTurn(void (*step)()) {
    const Vec2 spot = AimSpot("0, DROP_ROWS");
    InputFeed::TouchDown(kFinger, spot);
    for (int frame = 0; frame < kHoldFrames; ++frame) step();
    InputFeed::TouchUp(kFinger, spot);
    for (int frame = 0; frame < kTurnFrames; ++frame) {
        step();
        if (frame > kHoldFrames && TurnEnded()) break;
    }
}

// The benchmark's board with leaves on some bubbles of the block that falls and ladybirds on others, which fall with
// them.
constexpr std::string_view kCoveredDropBoard = R"lua(
local LEAVES, LADYBIRD = 19, 27

local function items(cells, t)
    local texts = {}
    for _, cell in ipairs(cells) do texts[#texts + 1] = ('{"x": %d, "y": %d, "c": 0, "t": %d}'):format(cell[1], cell[2], t) end
    return table.concat(texts, ", ")
end

function PlayCoveredDropBoard()
    local colour = 0
    for _ = 1, 20 do
        local board = BenchDropBoard(colour):gsub('^{', ('{"covers": [%s], "creators": [%s], '):format(
            items({ { 3, 5 }, { 4, 5 }, { 5, 6 } }, LEAVES), items({ { 6, 5 }, { 7, 6 }, { 4, 5 } }, LADYBIRD)))
        drive.play(board)
        if drive.board().shooter.c == colour then return end
        colour = drive.board().shooter.c
    end
    error("the shooter never took the band's colour")
end
)lua";

}  // namespace

int RecordDropFrames(const std::string& file, RecordDetail detail) {
    if (!BootedGame()) return 1;
    // The figures that stand for a player's turns: the burst and drop of the benchmark twice, once more with covers
    // and creators on the block, then the first levels of the sample package with a seeded player, whose shots burst
    // and drop what a level's layout gives.
    auto* const record = detail == RecordDetail::None ? nullptr : new FrameRecord(file, detail == RecordDetail::Full);
    for (int turn = 0; turn < 2; ++turn) {
        RunLua("PlayDropBoard()");
        PlayDropTurn(&StepTurnFrame);
    }
    RunLua(std::string(kCoveredDropBoard));
    RunLua("PlayCoveredDropBoard()");
    PlayDropTurn([] { Game().Step(); });
    RunLua("PlaySeeded(3, 8)");
    if (record) record->Close();
    return 0;
}

}  // namespace veldrane
