/*
 * Answers three lookups from constant tables: the sprite of a type, the text name of an item type,
 * and the element that a map level introduces. Each is a linear search for an exact match, and
 * each has its own answer for a miss: an empty name, the number as text, or a record of type -1.
 */
#include "boardview/bubble/BubbleSprite.h"

#include "foundation/GCOptimize.h"

namespace veldrane {
namespace {

struct TypeName {
    int type;
    std::string_view name;
};

// Several types share a sprite, such as GoldCoin and JuiceCupItem, so a type cannot be found back
// from its sprite's name.
constexpr TypeName mBubbleTypeName[] = {
    {BubbleType::Copy, "BBL-COPY"},
    {BubbleType::Spike, "BBL-SPIKE-PINK"},
    {BubbleType::Morph, "BBL-MORPH"},
    {BubbleType::Lightning, "BBL-LIGHTNING"},
    {BubbleType::FruitPackItem, "BBL-WATERBALLOON"},
    {BubbleType::Bomb, "BBL-ITEM-BOMB"},
    {BubbleType::Rainbow, "BBL-ITEM-RAINBOW"},
    {BubbleType::Cloud, "BBL-CLOUD"},
    {BubbleType::Rocket, "BBL-ITEM-ROCKET"},
    {BubbleType::GoldCoin, "BBL-WATERBALLOON"},
    {BubbleType::Rope, "BBL-ROPE"},
    {BubbleType::ColorBottle, "BBL-COLORBOTTLE"},
    {BubbleType::Leaves, "BBL-LEAVES"},
    {BubbleType::GhostEnable, "BBL-GHOST"},
    {BubbleType::GhostDisable, "BBL-GHOST"},
    {BubbleType::WaterBomb, "BBL-WATERBOMB"},
    {BubbleType::JuiceCupItem, "BBL-WATERBALLOON"},
    {BubbleType::RotaryWheel, "BBL-ROTARY"},
    {BubbleType::SpikeEnable, "BBL-SPIKE-AWAKE"},
    {BubbleType::SpikeDisable, "BBL-SPIKE-SLEEPY"},
    {BubbleType::Waterballoon, "BBL-WATERBALLOON"},
    {BubbleType::BalloonBomb, "BBL-ITEM-BOMB"},
    {BubbleType::BalloonRocket, "BBL-ITEM-ROCKET"},
    {BubbleType::BalloonRainbow, "BBL-ITEM-RAINBOW"},
    {BubbleType::Paint, "BBL-PAINT"},
    {BubbleType::WaterFog, "FOG"},
};

// Narrower than the sprite table: BalloonBomb has the bomb's sprite but no row here, so its item
// name is its number.
constexpr TypeName mItemTypeName[] = {
    {BubbleType::Rocket, "ROCKET"},
    {BubbleType::Bomb, "BOMB"},
    {BubbleType::Rainbow, "RAINBOW"},
};

struct NewElement {
    int level;
    int type;
    int color = 0;
};

// One row for each level, since the search stops at the first match and a second row for a level
// would never be found. Level 11 gives a ColorBottle of colour 1, level 17 a Rainbow of colour 0,
// and level 12 nothing.
constexpr NewElement mLevelTypeSpec[] = {
    {4, BubbleType::WaterBomb},     {11, BubbleType::ColorBottle, 1},
    {17, BubbleType::Rainbow},      {19, BubbleType::Dog},
    {21, BubbleType::ColorMine},    {27, BubbleType::Bomb},
    {31, BubbleType::Lightning},    {35, BubbleType::Sparrow},
    {37, BubbleType::Rocket},       {43, BubbleType::Rope},
    {50, BubbleType::BlackCat},     {51, BubbleType::Normal, 11},
    {61, BubbleType::Spike},        {65, BubbleType::Owl},
    {80, BubbleType::Tree},         {81, BubbleType::Copy},
    {94, BubbleType::Spider},       {101, BubbleType::Morph},
    {111, BubbleType::Snake},       {121, BubbleType::SpikeEnable},
    {131, BubbleType::Worm},        {141, BubbleType::Leaves},
    {152, BubbleType::Glowworm},    {161, BubbleType::Wing},
    {181, BubbleType::GhostEnable}, {201, BubbleType::RotaryWheel},
};

// The view returned points at a literal of the table, so it stays valid for the whole run.
std::string_view NameOf(std::span<const TypeName> table, int type) {
    const auto found = std::ranges::find(table, type, &TypeName::type);
    return found == table.end() ? std::string_view() : found->name;
}

}  // namespace

std::string_view BubbleSprite::GetUri(int t) { return NameOf(mBubbleTypeName, t); }

std::string BubbleSprite::GetItemTypeName(int t) {
    const std::string_view name = NameOf(mItemTypeName, t);
    // An empty name means a miss here, so no row of the item table may have one.
    return name.empty() ? GCOptimize::X_IntToString(t) : std::string(name);
}

BubbleData::Bubble BubbleSprite::GetBubble(int levelIndex) {
    const NewElement* element = std::ranges::find(mLevelTypeSpec, levelIndex, &NewElement::level);
    // Callers have to test `t` before they use the record, since the other fields keep their
    // defaults.
    if (element == std::end(mLevelTypeSpec)) return {.t = -1};
    return {.c = element->color, .t = element->type};
}

}  // namespace veldrane
