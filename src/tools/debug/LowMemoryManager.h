// Answers the device's low-memory warning, and can send the debug tool a frame of memory figures once a second while it
// is connected. A component of the application's root object, for the whole run.
#pragma once

#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <string>

namespace veldrane {

class LowMemoryManager final : public Behaviour {
public:
    // The record at the end of the stat frame: twelve unsigned 32-bit little-endian words.
    struct StatInfo {
        uint32_t fps = 0;
        uint32_t gcHeapSize = 0;
        uint32_t gcUsedSize = 0;
        uint32_t allocatedMemory = 0;
        uint32_t reservedMemory = 0;
        uint32_t memorySize = 0;
        uint32_t memoryPeak = 0;
        uint32_t luaGCCOUNT = 0;
        uint32_t luaIndex = 0;
        uint32_t spare[3]{};
    };
    static constexpr size_t kStatSize = 48;
    // Between two stat frames, in 100-nanosecond ticks.
    static constexpr int64_t kStatInterval = 10'000'000;

    static void Describe(Type<LowMemoryManager>& type);

    static inline Ref<LowMemoryManager> instance;

    // Adds the manager to the object, unless there is one.
    static void Load(GameObject& root);
    // By its name, as the device's message; the text is not used.
    void ReceivedMemoryWarning(std::string_view message);

    // Counts one call, and sends the count when a second has passed since the last frame. The client does not call it
    // by itself: the stat frames are for a build that wires it to a frame callback.
    void OnUnsafeUpdate();
    // Does nothing unless the debug tool is connected.
    void SendStatData(uint32_t fpsCount);
    // The record as it goes on the wire.
    static std::array<char, kStatSize> Encode(const StatInfo& info);

    void OnCreate() override;

private:
    // Built once; each send rewrites the record at its end.
    std::string statData;
    size_t statOffset = 0;
    int64_t fpsFixedTick = 0;
    static inline uint32_t fpsFixedCount = 0;
};

}  // namespace veldrane
