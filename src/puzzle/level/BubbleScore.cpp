/*
 * Gives the points for a bubble's type from one table, whose rows pair the points for a match with
 * those for a drop. Both public methods use the same search and take one half of the row it finds.
 */
#include "puzzle/level/BubbleScore.h"

#include "puzzle/level/BubbleCodes.h"

#include <algorithm>

namespace veldrane {
namespace {

using namespace BubbleType;

struct Points {
    int type = 0;
    int match = 0;
    int drop = 0;
};

// Boosters, collectables, covers, spawners, placeholders, sleepy spikes and creatures earn nothing.
constexpr Points kPoints[] = {
    {Normal, 10, 20},    {IceCube, 50, 50},    {Copy, 10, 50},         {Spike, 0, 50},       {Morph, 10, 20},
    {Lightning, 10, 20}, {Cloud, 50, 10},      {Wood, 0, 50},          {Fusion, 10, 20},     {LargeBalloon, 50, 50},
    {Pinata, 10, 20},    {ColorBottle, 0, 20}, {ColorMine, 0, 20},     {GhostEnable, 0, 50}, {GhostDisable, 0, 50},
    {WaterBomb, 10, 20}, {Wing, 10, 0},        {Waterballoon, 10, 20}, {Event, 10, 20},      {Paint, 10, 50},
};

Points PointsOf(int type) {
    // The search runs from the front, so the first row of a type counts. IceCube finds 50 and 50;
    // Bomb has no row and gets the zeros of a default Points.
    const Points* found = std::ranges::find(kPoints, type, &Points::type);
    return found == std::end(kPoints) ? Points{} : *found;
}

}  // namespace

int BubbleScore::matchScore(int type) { return PointsOf(type).match; }

int BubbleScore::dropScore(int type) { return PointsOf(type).drop; }

}  // namespace veldrane
