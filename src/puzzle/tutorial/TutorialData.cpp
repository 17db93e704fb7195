/*
 * Keeps the tutorial steps in a constant table and looks them up by level and step.
 */
#include "puzzle/tutorial/TutorialData.h"

#include "puzzle/level/BubbleGlobal.h"

namespace veldrane::TutorialData {
namespace {

// Shown only when the scripts ask for it.
constexpr int kReminderStep = 6;

// The columns are level, step, picture, arrow and mask. The other fields keep their defaults, so
// each row has a finger, a text window and closes on a tap.
constexpr Tutorial tutorialsA[] = {
    {1, kOpeningStep, "DRAG-AIM", "guide", false},
    {2, kOpeningStep, "BOUNCE-WALL", "guide2", false},
    {3, kOpeningStep, "TAP-SWITCH", "switch", true},
    {BubbleGlobal::unlockBombItem, kBoosterStep, "TAP-ITEM", "bomb", true},
    {BubbleGlobal::unlockRocketItem, kBoosterStep, "TAP-ITEM", "rocket", true},
    {BubbleGlobal::unlockRainbowItem, kBoosterStep, "TAP-ITEM", "rainbow", true},
    {BubbleGlobal::unlockBombItem, kReminderStep, "TAP-ITEM", "bomb", true},
    {BubbleGlobal::unlockRocketItem, kReminderStep, "TAP-ITEM", "rocket", true},
    {BubbleGlobal::unlockRainbowItem, kReminderStep, "TAP-ITEM", "rainbow", true},
};

}  // namespace

// The first match wins. The pointer leads into the static table and stays valid.
const Tutorial* GetTutorial(int num, int step) {
    for (const Tutorial& tutorial : tutorialsA) {
        if (tutorial.num == num && tutorial.step == step) return &tutorial;
    }
    return nullptr;
}

}  // namespace veldrane::TutorialData
