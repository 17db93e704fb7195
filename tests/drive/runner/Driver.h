// Boots the real client with no display on a virtual clock, records what it raises, logs and plays, and runs Lua
// scenarios in its state. One to a process.
#pragma once

#include "desktop/launch/Launch.h"
#include "platform/luabridge/LuaValue.h"

namespace veldrane::test {

class Driver {
public:
    struct Event {
        std::string name;
        std::vector<LuaValue> arguments;
    };
    struct LogEntry {
        std::string_view level;
        std::string text;
    };

    // Without a data folder in the options it makes a fresh one, and deletes it at the end.
    Driver(LaunchOptions options, uint64_t seed);
    Driver(const Driver&) = delete;
    ~Driver();

    static Driver& Get() { return *mInstance; }

    // Runs frames until the first scene has loaded, and defines the `drive` table. Throws when it does not load.
    void Boot();
    // Throws, with the traceback, on a Lua error.
    void Run(std::string_view source, const std::string& chunkName);
    // One frame of 1/60 s, after which the loader threads finish what they were given.
    void Step();

    // What has happened since it was last taken.
    std::vector<Event> events;
    std::vector<LogEntry> logs;
    std::vector<int> sounds;

private:
    void StartRecording();

    static inline Driver* mInstance = nullptr;
    LaunchOptions mOptions;
    std::string mScratchFolder;
    int mLogSubscription = 0;
    bool mInFrame = false;
};

}  // namespace veldrane::test
