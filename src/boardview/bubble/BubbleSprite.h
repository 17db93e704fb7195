// The names of the board's sprites and textures by type, colour and shape, and what each map level introduces.
#pragma once

#include "puzzle/level/BubbleData.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace veldrane {

class BubbleSprite {
public:
    template <size_t N>
    using Names = std::array<std::string_view, N>;

    // By colour code; the eighth entry stands for any colour.
    static constexpr Names<8> mBubbleName = {"BBL-RED",  "BBL-GREEN",  "BBL-BLUE", "BBL-YELLOW",
                                             "BBL-PINK", "BBL-ORANGE", "BBL-CYAN", "BBL-RANDOM"};
    static constexpr Names<8> mBubbleLineName = {"GUIDEBALL-RED",    "GUIDEBALL-GREEN", "GUIDEBALL-BLUE",
                                                 "GUIDEBALL-YELLOW", "GUIDEBALL-PINK",  "GUIDEBALL-ORANGE",
                                                 "GUIDEBALL-CYAN",   "GUIDEBALL-WHITE"};
    static constexpr Names<7> mBubbleFusionName = {"FUSION-RED",  "FUSION-GREEN",  "FUSION-BLUE", "FUSION-YELLOW",
                                                   "FUSION-PINK", "FUSION-ORANGE", "FUSION-CYAN"};
    static constexpr Names<7> mColorMineName = {"COLOR-MINE-RED",    "COLOR-MINE-GREEN", "COLOR-MINE-BLUE",
                                                "COLOR-MINE-YELLOW", "COLOR-MINE-PINK",  "COLOR-MINE-ORANGE",
                                                "COLOR-MINE-CYAN"};

    // By shape code. The ice pictures are textures of their own, not sprites of the atlas.
    static constexpr Names<5> mWoodName = {"WOOD-BLOCK", "WOOD-BLOCK-BRICK", "WOOD-BLOCK-LARGE-1", "WOOD-BLOCK-LARGE-2",
                                           "WOOD-BLOCK-LARGE-3"};
    static constexpr Names<4> mIceCubeName = {"png/ICE-BIG-LARGE-1", "png/ICE-BIG-TRIANGLE-1", "png/ICE-BIG-DIAMOND-1",
                                              "png/ICE-BIG-LARGE-1"};
    // By shape code * 3 + broken state.
    static constexpr Names<12> mIceStateName = {
        "png/ICE-BIG-LARGE-3",    "png/ICE-BIG-LARGE-2",    "png/ICE-BIG-LARGE-1",   "png/ICE-BIG-TRIANGLE-3",
        "png/ICE-BIG-TRIANGLE-2", "png/ICE-BIG-TRIANGLE-1", "png/ICE-BIG-DIAMOND-3", "png/ICE-BIG-DIAMOND-2",
        "png/ICE-BIG-DIAMOND-1",  "png/ICE-BIG-LARGE-3",    "png/ICE-BIG-LARGE-2",   "png/ICE-BIG-LARGE-1"};

    // Codes come from level files, the editor and scripts: one outside the table gives the empty name.
    static constexpr std::string_view NameIn(std::span<const std::string_view> table, long long code) {
        return code >= 0 && code < std::ssize(table) ? table[static_cast<size_t>(code)] : std::string_view();
    }

    // The sprite of a type; empty when it has none.
    static std::string_view GetUri(int t);
    // "ROCKET", "BOMB" or "RAINBOW"; any other type in decimal.
    static std::string GetItemTypeName(int t);
    // The record of the element that the map level introduces; its type is -1 when there is none.
    static BubbleData::Bubble GetBubble(int levelIndex);
};

}  // namespace veldrane
