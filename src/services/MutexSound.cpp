#include "services/MutexSound.h"

#include "platform/core/Error.h"

namespace veldrane {

MutexSound::MutexSound(uint32_t life, uint32_t sameIdLife, int limit, int ownLimit)
    : mLife(life), mSameIdLife(sameIdLife), mLimit(limit), mOwnLimit(ownLimit), mSlots(limit + ownLimit) {}

int MutexSound::Check(int id, uint32_t tick, bool own) {
    int freeSlot = kNoSlot;
    int live = 0;
    int liveOwn = 0;
    for (int slot = 0; slot < std::ssize(mSlots); ++slot) {
        std::optional<Sound>& sound = mSlots[slot];
        if (sound && tick - sound->tick > mLife) sound.reset();
        if (!sound) {
            freeSlot = slot;
        } else if (sound->id == id) {
            return tick - sound->tick > mSameIdLife || (own && !sound->own) ? slot : kNoSlot;
        } else {
            ++live;
            liveOwn += sound->own;
        }
    }
    return live < mLimit || (own && liveOwn < mOwnLimit) ? freeSlot : kNoSlot;
}

void MutexSound::ResetCache(int slot, int id, uint32_t instanceId, uint32_t tick, bool own) {
    At(mSlots, slot) = Sound{id, instanceId, tick, own};
}

void MutexSound::Stop(uint32_t instanceId) {
    for (std::optional<Sound>& sound : mSlots) {
        if (sound && sound->instanceId == instanceId) sound.reset();
    }
}

}  // namespace veldrane
