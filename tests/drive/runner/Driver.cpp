/*
 * Starts the client headless, steps it frame by frame and runs Lua scenarios in its state. The
 * constructor prepares the environment, clock and random numbers and attaches the recorders, so it
 * must come before Boot, which launches the client and loads the `drive` table. Run then resumes a
 * script as a coroutine and turns a yield into one Step. What the client raises, logs and plays
 * reaches the public lists through callbacks that hold `this`.
 */
#include "drive/runner/Driver.h"

#include "app/saves/BrevikSave.h"
#include "assets/AssetBundleWorker.h"
#include "drive/runner/DriveLibrary.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaToAddonMgr.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/Random.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Time.h"
#include "platform/luabridge/LuaState.h"
#include "platform/render/gpu/GpuTextures.h"
#include "platform/scene/FrameLoop.h"
#include "platform/services/net/HTTPRequest.h"
#include "services/AudioSourceMgr.h"

#include <cstdlib>
#include <filesystem>

namespace veldrane::test {
namespace {

// 1800 frames, which at 1/60 s is 30 s of virtual time.
constexpr int kBootFrames = 30 * 60;
// How long a frame waits for the network while a request is in flight, so that the virtual clock does not outrun it.
constexpr auto kNetworkWait = std::chrono::milliseconds(20);
constexpr std::string_view kDriveTable =
#include "drive.lua.inc"
    ;

// Both overloads return string literals, so the view kept in a LogEntry never dangles.
std::string_view LevelName(LogType type) {
    return type == LogType::Error ? "error" : type == LogType::Warning ? "warning" : "note";
}

std::string_view LevelName(LogKind kind) {
    return kind == LogKind::Log ? "note" : kind == LogKind::Warning ? "warning" : "error";
}

// Calls debug.traceback(coroutine, message) on L. The failed coroutine's stack is not unwound, so
// its frames can still be read. If that call fails too, the bare message is returned.
std::string TracebackOf(lua_State* L, lua_State* coroutine) {
    const std::string message = PopErrorText(coroutine);
    lua_getglobal(L, "debug");
    RawGetField(L, -1, "traceback");
    lua_pushthread(coroutine);
    lua_xmove(coroutine, L, 1);
    PushText(L, message);
    return lua_pcall(L, 2, 1, 0) == 0 ? PopErrorText(L) : message;
}

}  // namespace

Driver::Driver(LaunchOptions options, uint64_t seed) : mOptions(std::move(options)) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (mOptions.dataFolder.empty()) {
        mScratchFolder = std::filesystem::temp_directory_path() / "veldrane-drive-XXXXXX";
        // mkdtemp fills in the X's in place. A name left in mScratchFolder also tells the
        // destructor that the folder is the driver's own to delete.
        if (!mkdtemp(mScratchFolder.data())) Fail("cannot make the folder {}", mScratchFolder);
        mOptions.dataFolder = mScratchFolder;
    }
    Clock::UseVirtual();
    Random::Pin(seed);
    // Behind Lua's `math.random`.
    std::srand(static_cast<unsigned>(seed));
    mInstance = this;
    StartRecording();
}

// Shutdown runs while the recorders are still attached, and they are detached before the lists
// they write to are destroyed.
Driver::~Driver() {
    FrameLoop::Shutdown();
    K2UI2DParent::eventObserver = nullptr;
    AudioSourceMgr::onSoundPlayed = nullptr;
    FWDebugUtil::SetSink(nullptr);
    EngineLog::Unsubscribe(mLogSubscription);
    if (!mScratchFolder.empty()) RunGuarded([this] { Files::DeleteFolder(mScratchFolder); });
}

void Driver::StartRecording() {
    K2UI2DParent::eventObserver = [this](std::string_view name, std::span<const LuaValue> arguments) {
        events.push_back({std::string(name), {arguments.begin(), arguments.end()}});
    };
    AudioSourceMgr::onSoundPlayed = [this](int id) { sounds.push_back(id); };
    FWDebugUtil::SetSink(
        [this](LogType type, std::string_view line) { logs.push_back({LevelName(type), std::string(line)}); });
    mLogSubscription =
        EngineLog::Subscribe([this](const LogLine& line) { logs.push_back({LevelName(line.kind), line.message}); });
    EngineLog::SetEcho(false);
}

void Driver::Boot() {
    PrepareLaunch(mOptions);
    Launch(mOptions);
    // The event is searched for in `events` and left there, so the first reader of the list sees
    // it too.
    for (int frame = 0; std::ranges::find(events, "SCENE_LOAD_FINISHED", &Event::name) == events.end(); ++frame) {
        if (const auto& failure = StartFailure()) Fail("the client cannot start: {}", *failure);
        if (frame == kBootFrames) Fail("no scene has loaded");
        Step();
    }
    OpenDriveLibrary(LuaToAddonMgr::m_L);
    Run(kDriveTable, "=drive");
}

// The `drive` functions step frames themselves instead of yielding, so that they also work inside `pcall`.
void Driver::Run(std::string_view source, const std::string& chunkName) {
    lua_State* L = LuaToAddonMgr::m_L;
    const LuaStackGuard guard(L);
    // The thread stays on L's stack while it runs, which keeps it from being collected.
    lua_State* coroutine = lua_newthread(L);
    if (!LuaState::Compile(coroutine, source, chunkName)) throw ScriptError(PopErrorText(coroutine));

    int status = lua_resume(coroutine, 0);
    for (; status == LUA_YIELD; status = lua_resume(coroutine, 0)) {
        // Drops the yielded values, so that the next resume does not hand them back to the script.
        lua_settop(coroutine, 0);
        Step();
    }
    if (status != 0) throw ScriptError(TracebackOf(L, coroutine));
}

void Driver::Step() {
    // Throws before `done` exists, so a nested call leaves the outer frame's flag set.
    if (std::exchange(mInFrame, true)) throw ScriptError("frames cannot pass inside a callback of the game");
    const ScopeExit done([this] { mInFrame = false; });
    // As on a disk that is never slow: what the last frame or the scenario saved has been written by this one.
    BrevikSave::WaitForWrites();
    FrameLoop::Step();
    Orlin::AssetBundleWorker::WaitForReads();
    // So too the pixels of the textures that the frame loaded, which a screen's load waits for.
    GpuTextures::WaitUntilMade();
    HTTPRequest::WaitForNetwork(kNetworkWait);
    EngineLog::Flush();
}

}  // namespace veldrane::test
