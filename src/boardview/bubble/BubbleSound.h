// The board's sounds, as rows of the sound table.
#pragma once

#include <array>

namespace veldrane {

class BubbleSound {
public:
    static constexpr int BUBBLE_POP = 601;
    static constexpr int BOTTLE_POP = 621;
    static constexpr int EDGE = 627;
    static constexpr int GOLD_COIN = 628;
    static constexpr int ICE_CUBE = 629;
    static constexpr int JUICE = 632;
    static constexpr int LEAVES = 633;
    static constexpr int LIGHTNING = 634;
    static constexpr int WATER_POP = 635;
    static constexpr int MINEBOMB = 636;
    static constexpr int BOX = 637;
    static constexpr int LAUNCH_BOMB = 642;
    static constexpr int LAUNCH_BUBBLE = 643;
    static constexpr int LAUNCH_RAINBOW = 644;
    static constexpr int LAUNCH_ROCKET = 645;
    static constexpr int COPY = 681;
    static constexpr int WATERBOMB = 682;
    static constexpr int BOMB = 683;
    static constexpr int WING = 684;
    static constexpr int BUBBLE_FALL = 691;
    static constexpr int SPIKE_POP = 691;

    static constexpr std::array CLEAR_BUBBLES = {609, 610, 611, 612, 613, 614};
    static constexpr std::array HIT_ITEM = {630, 631, 631};
    static constexpr std::array HIT_PARKINGS = {622, 623, 624, 625, 625};
    static constexpr std::array BONUS_MATCH = {603, 604, 605, 606, 607};

    // Any row, once, at full volume and with no fade.
    static void Play(int soundId);
    static void RandomParking();
    static void HitBalloonItem();
    // These two throw for an index outside their list.
    static void PlayClearBubbles(int index);
    static void BonusMatching(int index);
};

}  // namespace veldrane
