// The vocabulary of the puzzle: the codes of bubble types and colours that level files hold, and the states of a
// bubble.
#pragma once

#include <cstdint>

namespace veldrane {

// Plain integers, because a level file may hold any number.
namespace BubbleType {
inline constexpr int Normal = 0;
inline constexpr int IceCube = 1;
inline constexpr int Copy = 2;
inline constexpr int Spike = 3;
inline constexpr int Morph = 4;
inline constexpr int Lightning = 5;
inline constexpr int FruitPackItem = 6;
inline constexpr int Bomb = 7;
inline constexpr int Rainbow = 8;
inline constexpr int Cloud = 9;
inline constexpr int Wood = 10;
inline constexpr int Fusion = 11;
inline constexpr int Rocket = 12;
inline constexpr int GoldCoin = 13;
inline constexpr int LargeBalloon = 14;
inline constexpr int Pinata = 15;
inline constexpr int Rope = 16;
inline constexpr int ColorBottle = 17;
inline constexpr int ColorMine = 18;
inline constexpr int Leaves = 19;
inline constexpr int GhostEnable = 20;
inline constexpr int GhostDisable = 21;
inline constexpr int WaterBomb = 22;
inline constexpr int Wing = 23;
inline constexpr int JuiceCupItem = 24;
inline constexpr int RotaryWheel = 25;
inline constexpr int Bee = 26;
inline constexpr int Ladybird = 27;
inline constexpr int SpikeEnable = 30;
inline constexpr int SpikeDisable = 31;
inline constexpr int Waterballoon = 32;
inline constexpr int BalloonBomb = 33;
inline constexpr int BalloonRocket = 34;
inline constexpr int BalloonRainbow = 35;
// Placeholders: the further cells of a large bubble or creature. The board makes them.
inline constexpr int BoxingLargeBalloon = 40;
inline constexpr int BoxingWood = 41;
inline constexpr int BoxingIceCube = 42;
inline constexpr int BoxingAI = 43;
inline constexpr int Event = 50;
inline constexpr int Paint = 60;
inline constexpr int WaterFog = 70;
// No bubble has this type, but the rules count it as a colour type that bursts.
inline constexpr int Reserved = 1000;
inline constexpr int BlackCat = 2000;
inline constexpr int Dog = 2001;
inline constexpr int Worm = 2002;
inline constexpr int Sparrow = 2003;
inline constexpr int Tree = 2004;
inline constexpr int Owl = 2005;
inline constexpr int Glowworm = 2006;
inline constexpr int Snake = 2007;
inline constexpr int Spider = 2008;
inline constexpr int Yeti = 2009;
inline constexpr int Eagle = 2010;
}  // namespace BubbleType

enum class BubbleColor : uint8_t { Red, Green, Blue, Yellow, Pink, Orange, Cyan, ColorMax };

// A record's colour code is a BubbleColor, kRandom, or two colours as 10 * (ring + 1) + main.
namespace ColorCode {
// Replaced by one of the level's colours when the bubble is placed.
inline constexpr int kRandom = 99;

constexpr bool IsTwoColor(int code) { return code > 9; }
constexpr int Main(int code) { return code % 10; }
constexpr int Ring(int code) { return code >= 10 ? code / 10 - 1 : 0; }
constexpr bool Carries(int code, int color) {
    return IsTwoColor(code) ? Main(code) == color || Ring(code) == color : code == color;
}
}  // namespace ColorCode

// What has happened to a bubble in this turn. A special bubble that goes off takes the state of its name, and those
// in its reach the same name with "Match".
enum class BubbleState : uint8_t {
    Stay,
    Match,
    Lightning,
    Bomb,
    Rainbow,
    Drop,
    Spike,
    LightningMatch,
    BombMatch,
    RainbowMatch,
    Copy,
    Cloud,
    Pinata,
    Link,
    Unlink,
    Rocket,
    RocketMatch,
    WaterBomb,
    WaterBombMatch,
    ColorMine,
    ColorMineMatch,
    ColorBottle,
    ColorBottleMatch,
    Fly,
};

// Ice goes from Full down to Damage, one step a hit. Boxing marks a placeholder.
enum class BrokenState : uint8_t { Damage, Crack, Full, Boxing };

enum class BubbleItems : uint8_t { None = 0, Rainbow = 1, Bomb = 2, Lightning = 3, Rocket = 5 };

// The praise shown after a good shot.
enum class COMPLIMENT : uint8_t { Good, Great, Cool, Nice, Amazing, Amesome };

}  // namespace veldrane
