// Limits how many sounds play at once, with slots of their own for the player's own sounds. Times are milliseconds of
// the tick count. The caller asks Check for a slot, plays, and fills the slot with ResetCache.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace veldrane {

class MutexSound {
public:
    static constexpr int kNoSlot = -1;

    MutexSound(uint32_t life, uint32_t sameIdLife, int limit, int ownLimit);

    // A sound that is playing already gives up its slot once `sameIdLife` is over, or at once to an own request when it
    // is not own itself.
    int Check(int id, uint32_t tick, bool own);
    // Throws when there is no such slot.
    void ResetCache(int slot, int id, uint32_t instanceId, uint32_t tick, bool own);
    void Stop(uint32_t instanceId);

private:
    struct Sound {
        int id = 0;
        uint32_t instanceId = 0;
        uint32_t tick = 0;
        bool own = false;
    };

    uint32_t mLife;
    uint32_t mSameIdLife;
    int mLimit;
    int mOwnLimit;
    std::vector<std::optional<Sound>> mSlots;
};

}  // namespace veldrane
