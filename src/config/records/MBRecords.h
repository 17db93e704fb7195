// The six config tables that the client reads itself; each member is the column of its name. Texts and arrays point
// into storage that all records share and that lasts for the whole run.
#pragma once

#include "config/records/MBView.h"

#include <span>
#include <string_view>

namespace veldrane {

struct mb_data_store_list : Orlin::MBDefineInt<mb_data_store_list> {
    int32_t addGold = 0;
    std::string_view discount;
    std::string_view prop;
    std::string_view cost;
    int32_t item = 0;
};

struct mb_data_sound_list : Orlin::MBDefineInt<mb_data_sound_list> {
    // The clip's name below "Sounds/".
    std::string_view path;
};

struct mb_data_sound_random : Orlin::MBDefineInt<mb_data_sound_random> {
    // Pairs of a weight, out of 100, and a sound id.
    std::span<const int32_t> sounds;
};

struct mb_data_define : Orlin::MBDefineInt<mb_data_define> {
    std::string_view value;
};

struct mb_data_monster_list : Orlin::MBDefineInt<mb_data_monster_list> {
    std::string_view name;
    int32_t health = 0;
    int32_t CastRound = 0;
    int32_t JumpRound = 0;
    int32_t CoverCount = 0;
};

struct mb_data_curve_list : Orlin::MBDefineInt<mb_data_curve_list> {
    std::span<const std::string_view> Values;
};

}  // namespace veldrane
