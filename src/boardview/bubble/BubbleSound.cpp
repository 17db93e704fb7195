/*
 * Plays board sounds by number: the random and the indexed methods pick an entry from a list and
 * end in Play.
 */
#include "boardview/bubble/BubbleSound.h"

#include "boardview/ViewTools.h"
#include "services/AudioSourceMgr.h"

namespace veldrane {
namespace {

// The last entry of a list is never drawn.
int DrawFrom(std::span<const int> sounds) {
    // Range leaves out its upper bound: the 3 entries of HIT_ITEM give index 0 or 1, so 630 or
    // 631.
    return At(sounds, LookRandom().Range(0, static_cast<int>(sounds.size()) - 1));
}

}  // namespace

void BubbleSound::Play(int soundId) { AudioSourceMgr::PlaySound(soundId); }

void BubbleSound::RandomParking() { Play(DrawFrom(HIT_PARKINGS)); }

void BubbleSound::HitBalloonItem() { Play(DrawFrom(HIT_ITEM)); }

void BubbleSound::PlayClearBubbles(int index) { Play(At(CLEAR_BUBBLES, index)); }

void BubbleSound::BonusMatching(int index) { Play(At(BONUS_MATCH, index)); }

}  // namespace veldrane
