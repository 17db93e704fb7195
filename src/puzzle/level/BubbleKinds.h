// The families of bubble types that the rules tell apart. CrossBoard and BubblePuzzle both inherit these tests.
#pragma once

#include "puzzle/level/BubbleData.h"

namespace veldrane {

// Tests a code against a list fixed at compile time. The list is a set: order and repeats make no
// difference.
template <int... Types>
constexpr bool IsOneOf(int type) {
    // The fold stops at the first equal code, and an empty list gives false. IsOneOf<1, 2, 3>(0)
    // is false.
    return ((type == Types) || ...);
}

// The tests hold no state and look only at a bubble's type, or at its type and `c`. A new type
// belongs to no family until it is added to each list that should have it, except where a test is
// a range of codes.
struct BubbleKinds {
    // Layers.
    static constexpr bool IsCoverType(int t) {
        using namespace BubbleType;
        return IsOneOf<Rope, Leaves, RotaryWheel, WaterFog>(t);
    }
    static constexpr bool IsCreatorType(int t) { return IsOneOf<BubbleType::Bee, BubbleType::Ladybird>(t); }

    // Colours.
    static constexpr bool IsNormalType(int t) { return t == BubbleType::Normal; }
    // Decides in BubblePuzzle::HitByColor whether a colour bottle or colour mine acts on the
    // bubble by its own rules. IceCube and Wood are absent, since their `c` is a shape and dyeing
    // would change it.
    static constexpr bool IsColorType(int t) {
        using namespace BubbleType;
        return IsOneOf<Normal, Morph, Fusion, LargeBalloon, Wing, Bee, Ladybird, BoxingLargeBalloon, Event, Paint,
                       Reserved>(t);
    }
    // What a creature may cover, grab or recolour.
    static constexpr bool IsCoverableColorType(int t) {
        using namespace BubbleType;
        // Narrower than IsColorType, but with Copy, which that list lacks.
        return IsOneOf<Normal, Copy, Morph, Fusion>(t);
    }
    static constexpr bool IsTwoColorBubble(const BubbleData::Bubble& bubble) {
        // The type is tested first because `c` is a colour code only for some types; a shape
        // number must not be read as a pair of colours.
        return IsNormalType(bubble.t) && ColorCode::IsTwoColor(bubble.c);
    }

    // Bubbles of several cells. A creature's placeholder is not "boxing".
    static constexpr bool IsBoxingBubble(int t) {
        using namespace BubbleType;
        // These are the further cells of a large item. BoxingAI has its own test in
        // BossAIBubble_IsBoxing, so code that must catch both kinds has to ask both.
        return IsOneOf<BoxingLargeBalloon, BoxingWood, BoxingIceCube>(t);
    }
    static constexpr bool IsLargeGridBalloon(const BubbleData::Bubble& bubble) {
        // Ice is large from shape 1 and wood only from shape 2, so `c` 1 gives true for IceCube
        // and false for Wood. Shape 0 is a single cell for both. A LargeBalloon is large whatever
        // its `c`, which is its colour.
        return (IsIceCubeBubble(bubble.t) && IsOneOf<1, 2, 3>(bubble.c)) ||
               (IsWoodBubble(bubble.t) && IsOneOf<2, 3, 4>(bubble.c)) || IsLargeBalloon(bubble.t);
    }
    static constexpr bool IsWoodBubble(int t) { return t == BubbleType::Wood; }
    static constexpr bool IsIceCubeBubble(int t) { return t == BubbleType::IceCube; }
    static constexpr bool IsLargeBalloon(int t) { return t == BubbleType::LargeBalloon; }

    // Creatures and goals.
    static constexpr bool IsBossAIBubble(const BubbleData::Bubble& bubble) {
        // A range, not a list: the numeric order of the codes in BubbleType decides who belongs. A
        // code placed between BlackCat and Spider becomes a creature here without any edit to this
        // line.
        return bubble.t >= BubbleType::BlackCat && bubble.t <= BubbleType::Spider;
    }
    static constexpr bool BossAIBubble_IsBoxing(int t) { return t == BubbleType::BoxingAI; }
    static constexpr bool IsLargeWormBubble(int t) { return t == BubbleType::Worm; }
    static constexpr bool IsLargeTreeBalloon(int t) { return t == BubbleType::Tree; }
    static constexpr bool IsLargeOwlBubble(int t) { return t == BubbleType::Owl; }
    static constexpr bool IsLargeSnakeBubble(int t) { return t == BubbleType::Snake; }
    static constexpr bool IsGateKeeperType(int t) {
        using namespace BubbleType;
        return IsOneOf<FruitPackItem, Tree, Owl, Snake>(t);
    }

    // Boosters and collectables.
    static constexpr bool IsBombBubble(int t) { return t == BubbleType::Bomb; }
    static constexpr bool IsRainbowBubble(int t) { return t == BubbleType::Rainbow; }
    static constexpr bool IsRocketBubble(int t) { return t == BubbleType::Rocket; }
    static constexpr bool IsItemBubble(int t) { return IsBombBubble(t) || IsRainbowBubble(t) || IsRocketBubble(t); }
    // The same set as IsItemBubble, so a change there changes both.
    static constexpr bool IsChargingBubble(int t) { return IsItemBubble(t); }
    // Flies to a counter of the screen when it is collected.
    static constexpr bool IsItemPlusBubble(int t) {
        using namespace BubbleType;
        return IsOneOf<GoldCoin, JuiceCupItem, BalloonBomb, BalloonRocket, BalloonRainbow>(t);
    }

    // Matching.
    static constexpr bool IsWingBalloon(const BubbleData::Bubble& bubble) { return bubble.t == BubbleType::Wing; }
    // Covers both states of a ghost, so a switch from one to the other does not change the answer.
    static constexpr bool IsGhostType(const BubbleData::Bubble& bubble) {
        return IsOneOf<BubbleType::GhostEnable, BubbleType::GhostDisable>(bubble.t);
    }
    // Has a reach of its own.
    static constexpr bool IsSpecialBubble(int t) {
        using namespace BubbleType;
        // BubblePuzzle::ResolveBubble asks this before any other test of the type, so a type added
        // here takes the path of SetOffSpecial and no longer reaches ResolveByType.
        return IsOneOf<Lightning, Bomb, Rainbow, Rocket, ColorBottle, ColorMine, WaterBomb>(t);
    }
    // Bursts without the force of lightning, a bomb or a rocket.
    static constexpr bool IsDestroyType(int t) {
        using namespace BubbleType;
        // Types left out, such as Wood and Spike, are hurt only when the bubble's state is a
        // lightning, bomb or rocket match; see BubblePuzzle::IsAroundMatchState.
        return IsOneOf<Normal, IceCube, Copy, Morph, Lightning, FruitPackItem, Bomb, Rainbow, Cloud, Fusion, Rocket,
                       GoldCoin, LargeBalloon, Pinata, Rope, ColorBottle, ColorMine, Leaves, GhostEnable, WaterBomb,
                       Wing, JuiceCupItem, RotaryWheel, Bee, Ladybird, Waterballoon, BalloonBomb, BalloonRocket,
                       BalloonRainbow, BoxingLargeBalloon, BoxingIceCube, Event, Paint, WaterFog, Reserved>(t);
    }
    // Any shot that lands beside it sets it off.
    static constexpr bool IsMatchableWithoutColor(int t) {
        using namespace BubbleType;
        // Each type here is also in IsDestroyType. One added only here would be set off by a shot,
        // yet not count as hurt when it is resolved.
        return IsOneOf<IceCube, Lightning, FruitPackItem, Bomb, Rainbow, Cloud, Rocket, GoldCoin, Pinata, ColorBottle,
                       ColorMine, WaterBomb, JuiceCupItem, Waterballoon, BalloonBomb, BalloonRocket, BalloonRainbow,
                       BoxingIceCube>(t);
    }
    // Bursts a shot that lands beside it without making a group.
    static constexpr bool IsAroundMatchBubble(int t) {
        using namespace BubbleType;
        // Pinata is also in IsMatchableWithoutColor, so it bursts too; the two spikes are not in
        // IsDestroyType.
        return IsOneOf<Spike, Pinata, SpikeEnable>(t);
    }
};

}  // namespace veldrane
