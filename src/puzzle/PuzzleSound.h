// The rows of the sound table that the puzzle's rules play, beyond the bubbles' own in BubbleSound.
#pragma once

#include "boardview/bubble/BubbleSound.h"

namespace veldrane::PuzzleSound {

inline constexpr int kSwap = 602;
inline constexpr int kClear = 608;
inline constexpr int kLoadBooster = 640;
inline constexpr int kMovesWarning = 641;
inline constexpr int kReady = 655;
inline constexpr int kCompliment = 701;
inline constexpr int kFail = 702;
inline constexpr int kWheel = 704;

// The more bubbles go at once, the richer the sound.
constexpr int ForCount(int bubbles) {
    return bubbles >= 12  ? BubbleSound::BONUS_MATCH[1]
           : bubbles >= 7 ? BubbleSound::BONUS_MATCH[0]
                          : BubbleSound::BUBBLE_POP;
}

}  // namespace veldrane::PuzzleSound
