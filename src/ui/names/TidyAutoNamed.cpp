#include "ui/names/TidyAutoNamed.h"

#include "assets/AssetBundleManager.h"
#include "config/text/Table.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace veldrane {
namespace {

using Orlin::Excel::Table;

// The same folder whatever the game's language.
constexpr std::string_view kTablePath = "en/player_name";

constexpr int kSuffixRow = 2;
constexpr int kFirstBoyRow = 1;
constexpr int kFirstGirlRow = 4;

// What follows the piece of row 0, as rows counted from the first one of the gender.
struct Pattern {
    // It serves the draws from here up to the pattern before it, out of 100.
    int threshold;
    int first;
    std::optional<int> second;
};
constexpr Pattern kPatterns[] = {{85, 1, {}}, {80, 2, {}}, {40, 0, 1}, {0, 1, 1}};

std::optional<Table> gTable;
bool gTriedToLoad = false;

std::optional<Table> LoadNameTable() {
    Table table;
    const Orlin::RawData raw = Orlin::AssetBundleManager::ABLoadRaw(kTablePath, ".txt");
    if (raw.byteCount() > 0) {
        table.LoadBytes(raw.view());
    } else if (!table.LoadText("mb/" + std::string(kTablePath))) {
        return std::nullopt;
    }
    return table;
}

// The making of one name.
class AutoNamed {
public:
    explicit AutoNamed(const Table& table)
        : mTable(table), m_rand(static_cast<uint64_t>(Clock::UtcNow().time_since_epoch().count())) {}

    // Empty cells can be picked too.
    std::string Pick(int row) {
        const Orlin::Excel::Line& line = mTable.Item(row);
        return line.Item(m_rand.Range(0, static_cast<int>(line.Cells.size()))).value_or("");
    }

    std::string Spell(int genderOffset) {
        const int drawn = m_rand.Range(0, 100);
        const Pattern& pattern = *std::ranges::find_if(kPatterns, [drawn](auto& p) { return p.threshold <= drawn; });
        std::string name = Pick(0);
        name += Pick(genderOffset + pattern.first);
        if (pattern.second) name += Pick(genderOffset + *pattern.second);
        return name;
    }

private:
    const Table& mTable;
    RandomStream m_rand;
};

}  // namespace

void mb_autoname_sp::init() {
    gTriedToLoad = true;
    gTable = LoadNameTable();
}

const Table* mb_autoname_sp::m_na() {
    if (!gTriedToLoad) init();
    return gTable ? &*gTable : nullptr;
}

std::string TidyAutoNamed::Get1(bool isBoy) {
    if (IsNull()) return {};
    AutoNamed maker(*mb_autoname_sp::m_na());
    const std::string base = maker.Pick(isBoy ? 0 : 1);
    return base + "." + maker.Pick(kSuffixRow);
}

std::string TidyAutoNamed::Get(bool isBoy) {
    return IsNull() ? "" : AutoNamed(*mb_autoname_sp::m_na()).Spell(isBoy ? kFirstBoyRow : kFirstGirlRow);
}

}  // namespace veldrane
