// A table's description, "mb/json/<name>": its columns and its data files.
#pragma once

#include "platform/core/Type.h"

#include <string>
#include <vector>

namespace veldrane::Orlin {

inline constexpr char kTableDataDir[] = "mb/";
inline constexpr char kTableDescriptionDir[] = "mb/json/";
inline constexpr char kTableIndexUri[] = "mb/json/index_list";

// Records use the name alone; the rest is for Lua.
struct RawField {
    static void Describe(Type<RawField>& type);

    std::string name;
    std::string type;
    // 0 for a plain column; 1, 2, ... for the columns that make up one array of that name.
    int index = 0;
    bool ignore = false;
};

struct RawConfig {
    static void Describe(Type<RawConfig>& type);

    // Both throw when the description is malformed, and Load also when it is missing.
    static RawConfig Parse(std::string_view json);
    static RawConfig Load(std::string_view uri);

    std::vector<RawField> fields;
    std::vector<std::string> files;
    // How many title lines Lua skips in each file. Records always skip one.
    int ignoreTitle = 1;
};

}  // namespace veldrane::Orlin
