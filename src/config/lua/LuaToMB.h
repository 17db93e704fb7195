// Config tables as compact Lua objects, and the module "Varnok.MB" through which scripts load and read them. A table
// is three values: its columns, its lines and the line count. docs/tables.md shows how scripts use them.
#pragma once

#include "platform/luabridge/LuaReference.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>

namespace veldrane {

namespace Orlin {
class RawAsset;
struct RawConfig;
namespace Excel {
class RawTable;
}
}  // namespace Orlin

class LuaToMB {
public:
    static constexpr int kResultCount = 3;

    // Must run before any table is built.
    static void Register(lua_State* L);

    // Builds tables. Array cells that are written alike share one object across all the tables of a context.
    class Context {
    public:
        // Each pushes the table's three values, or logs the failure, pushes nothing and answers false.
        bool Load(lua_State* L, std::string_view uri);
        bool LoadData(lua_State* L, std::string_view json, std::string_view text);
        bool LoadConfig(lua_State* L, std::string_view uri, const Orlin::RawConfig& config,
                        std::span<const std::shared_ptr<Orlin::RawAsset>> files);

    private:
        bool Build(lua_State* L, const Orlin::RawConfig& config, const Orlin::Excel::RawTable& table,
                   std::string_view failureFormat, std::string_view source);

        // For integer, float and string arrays: from a cell's text to its array.
        std::array<LuaTable, 3> mArrayCaches;
    };
};

}  // namespace veldrane
