#include "puzzle/level/LevelCheck.h"

#include "platform/core/Error.h"
#include "platform/core/TypeInfo.h"
#include "puzzle/board/Coordinate.h"
#include "puzzle/level/BubbleData.h"
#include "puzzle/level/BubbleKinds.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace veldrane::BubbleData {
namespace {

using Mistakes = std::vector<std::string>;

// Unknown keys are mistakes here: a misspelt one would silently leave its field at the default.
class StrictRecords final : public FieldSource {
public:
    bool IsStrict() const override { return true; }
};

std::string FieldNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo& field : type.Fields()) names += fmt::format("{}{}", names.empty() ? "" : ", ", field.name);
    return names;
}

// Reads each key on its own, so that one mistake does not hide the next; those named `apart` are left to the caller.
// Gives whether every key read.
bool ReadEachKey(const TypeInfo& type, void* record, const veldrane::Json& object, std::string_view path,
                 Mistakes& mistakes, std::initializer_list<std::string_view> apart = {}) {
    if (!object.is_object()) {
        mistakes.push_back(fmt::format("{}: expected the fields of {}, not {}", path, type.Name(), object.type_name()));
        return false;
    }
    StrictRecords strict;
    bool whole = true;
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(apart, key) != apart.end()) continue;
        std::string mistake;
        if (const FieldInfo* field = type.FindField(key); !field) {
            mistake = fmt::format("there is no such field; there are {}", FieldNames(type));
        } else {
            try {
                field->codec->Read(field->locate(record), value, strict);
            } catch (const ClientException& error) {
                mistake = error.what();
            }
        }
        if (!mistake.empty())
            mistakes.push_back(fmt::format("{}{}{}: {}", path, path.empty() ? "" : ".", key, mistake));
        whole = whole && mistake.empty();
    }
    return whole;
}

// Every code of the table that a level's bubble layer may hold: all but the covers and spawners, which have lists of
// their own, and what the board makes itself (the further cells of a large item, an event's bubble).
constexpr int kBubbleLayerTypes[] = {
    BubbleType::Normal,         BubbleType::IceCube,      BubbleType::Copy,          BubbleType::Spike,
    BubbleType::Morph,          BubbleType::Lightning,    BubbleType::FruitPackItem, BubbleType::Bomb,
    BubbleType::Rainbow,        BubbleType::Cloud,        BubbleType::Wood,          BubbleType::Fusion,
    BubbleType::Rocket,         BubbleType::GoldCoin,     BubbleType::LargeBalloon,  BubbleType::Pinata,
    BubbleType::ColorBottle,    BubbleType::ColorMine,    BubbleType::GhostEnable,   BubbleType::GhostDisable,
    BubbleType::WaterBomb,      BubbleType::Wing,         BubbleType::JuiceCupItem,  BubbleType::SpikeEnable,
    BubbleType::SpikeDisable,   BubbleType::Waterballoon, BubbleType::BalloonBomb,   BubbleType::BalloonRocket,
    BubbleType::BalloonRainbow, BubbleType::Paint,        BubbleType::BlackCat,      BubbleType::Dog,
    BubbleType::Worm,           BubbleType::Sparrow,      BubbleType::Tree,          BubbleType::Owl,
    BubbleType::Glowworm,       BubbleType::Snake,        BubbleType::Spider,        BubbleType::Yeti,
    BubbleType::Eagle,
};

// Ice and wood read `c` as their shape, from 0 for one cell up to the largest.
constexpr int kLastIceShape = 3;
constexpr int kLastWoodShape = 4;

struct ItemList {
    const char* name;
    bool (*holds)(int type);
};

bool IsBubbleLayerType(int type) { return std::ranges::find(kBubbleLayerTypes, type) != std::end(kBubbleLayerTypes); }

constexpr ItemList kItemLists[] = {
    {"bubbles", IsBubbleLayerType},
    {"covers", BubbleKinds::IsCoverType},
    {"creators", BubbleKinds::IsCreatorType},
};

bool IsColor(int code) { return code >= 0 && code < static_cast<int>(BubbleColor::ColorMax); }

bool IsColorCode(int code) {
    if (code == ColorCode::kRandom) return true;
    return ColorCode::IsTwoColor(code) ? IsColor(ColorCode::Main(code)) && IsColor(ColorCode::Ring(code))
                                       : IsColor(code);
}

// Empty when `c` means what the kind reads it as.
std::string CodeMistake(const Bubble& item) {
    const std::optional<int> lastShape = item.t == BubbleType::IceCube ? std::optional(kLastIceShape)
                                         : item.t == BubbleType::Wood  ? std::optional(kLastWoodShape)
                                                                       : std::nullopt;
    if (lastShape) {
        return item.c >= 0 && item.c <= *lastShape ? "" : fmt::format("c {} is no shape: 0 to {}", item.c, *lastShape);
    }
    return IsColorCode(item.c) ? "" : fmt::format("c {} is no colour: 0 to 6, 99, or two colours", item.c);
}

void CheckCodes(const ItemList& list, size_t index, const Bubble& item, Mistakes& mistakes) {
    const Coordinate grid;
    const std::string where = fmt::format("{}[{}] (x {}, y {})", list.name, index, item.x, item.y);
    if (!list.holds(item.t))
        mistakes.push_back(fmt::format("{}: t {} is no kind that {} hold", where, item.t, list.name));
    if (const std::string mistake = CodeMistake(item); !mistake.empty())
        mistakes.push_back(fmt::format("{}: {}", where, mistake));
    if (item.y < 0) {
        mistakes.push_back(where + ": y counts the rows from 0 at the bottom");
    } else if (!grid.Contains(item.Point())) {
        mistakes.push_back(fmt::format("{}: row {} has x 0 to {}", where, item.y, grid.RowWidth(item.y) - 1));
    }
}

// An item that does not read has its mistakes told, and its codes are not looked at.
void CheckItems(const veldrane::Json& level, const ItemList& list, Mistakes& mistakes) {
    // The client reads a missing or null list as an empty one.
    const veldrane::Json& items = level.value(list.name, veldrane::Json());
    if (items.is_null()) return;
    if (!items.is_array()) {
        mistakes.push_back(fmt::format("{}: expected a list, not {}", list.name, items.type_name()));
        return;
    }
    for (size_t index = 0; index < items.size(); ++index) {
        Bubble item;
        if (ReadEachKey(TypeOf<Bubble>(), &item, items[index], fmt::format("{}[{}]", list.name, index), mistakes))
            CheckCodes(list, index, item, mistakes);
    }
}

void CheckColors(std::string_view field, const std::vector<int>& colors, std::vector<std::string>& mistakes) {
    for (size_t index = 0; const int color : colors) {
        if (!IsColor(color))
            mistakes.push_back(fmt::format("boardCondition.{}[{}]: {} is no colour: 0 to 6", field, index, color));
        ++index;
    }
}

Mistakes CheckLevel(const veldrane::Json& record) {
    if (!record.is_object()) return {fmt::format("expected the fields of a level, not {}", record.type_name())};
    Mistakes mistakes;
    LEVEL level;
    ReadEachKey(TypeOf<LEVEL>(), &level, record, "", mistakes, {"bubbles", "covers", "creators", "boardCondition"});
    for (const ItemList& list : kItemLists) CheckItems(record, list, mistakes);
    if (record.contains("boardCondition")) {
        // A list that did not read stays empty, so its colours are not looked at.
        ReadEachKey(TypeOf<BoardCondition>(), &level.boardCondition, record.at("boardCondition"), "boardCondition",
                    mistakes);
        CheckColors("color", level.boardCondition.color, mistakes);
        CheckColors("startColor", level.boardCondition.startColor, mistakes);
    }
    return mistakes;
}

}  // namespace

std::vector<std::string> CheckPackage(std::string_view text) {
    const veldrane::Json package = ParseJson(text);
    if (!package.is_object() || !package.contains("target") || !package.at("target").is_array())
        return {"a level package is an object whose \"target\" is the list of levels"};
    if (package.size() > 1) return {"a level package has only the key \"target\""};
    std::vector<std::string> mistakes;
    for (size_t number = 1; const veldrane::Json& record : package.at("target")) {
        for (const std::string& mistake : CheckLevel(record))
            mistakes.push_back(fmt::format("level {}: {}", number, mistake));
        ++number;
    }
    return mistakes;
}

}  // namespace veldrane::BubbleData
