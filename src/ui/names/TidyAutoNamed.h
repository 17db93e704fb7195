// Makes random player names from the pieces in the table "en/player_name", which is loaded on first use. Every name
// draws from a generator seeded with the time, so it uses up none of the game's random numbers.
#pragma once

#include <string>

namespace veldrane {

namespace Orlin::Excel {
class Table;
}

class mb_autoname_sp {
public:
    // Loads the table, or loads it again.
    static void init();
    // Null when it could not be loaded.
    static const Orlin::Excel::Table* m_na();
};

// Both names are empty without a table, and both throw when it has too few rows.
class TidyAutoNamed {
public:
    // A name from row 0 (boys) or 1, a dot, and a suffix from row 2.
    static std::string Get1(bool isBoy);
    // A piece of row 0, then one or two pieces of rows 1 to 3 (boys) or 4 to 6.
    static std::string Get(bool isBoy);
    static bool IsNull() { return mb_autoname_sp::m_na() == nullptr; }
};

}  // namespace veldrane
