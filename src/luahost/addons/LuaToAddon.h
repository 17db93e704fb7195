// Addons are named Lua modules of one or more script files. This is the manifest that lists them, and the record that
// the Lua host keeps of each.
#pragma once

#include "platform/core/StringMap.h"

#include <chrono>
#include <optional>
#include <span>
#include <vector>

namespace veldrane {

class LuaValue;

class LuaToAddon {
public:
    struct AddonMetaData {
        std::string m_Name;
        // Paths without extension.
        std::vector<std::string> m_Files;
        bool m_IsVisible = false;
    };

    // Every addon of "lua/src/module", in document order, as far as the manifest could be read.
    static std::vector<AddonMetaData> LoadModules();
    // Appends the addons of one document and of those that it names. False when one of them is missing or damaged.
    static bool LoadModule(std::vector<AddonMetaData>& list, StringMap<AddonMetaData>* byName, const std::string& path);
    static std::optional<std::string> getstr(const std::string& path);
};

struct LuaAddon {
    enum class State { None, Loaded, Failed };
    static constexpr int kNoModule = -2;
    static constexpr std::string_view kScriptExtension = ".bytes";

    bool HasModule() const { return m_Ref_Module >= 0; }
    // Calls the module's function that has the referenced name, when there is one.
    void Call(int nameRef, std::span<const LuaValue> arguments) const;

    std::string m_Name;
    std::vector<std::string> m_Files;
    // The registry reference of the module table.
    int m_Ref_Module = kNoModule;
    int m_Errc = 0;
    // From 1, in the order of loading.
    int m_Index = 0;
    // When the last run of its files began.
    std::chrono::system_clock::time_point m_Time;
    State m_LoadState = State::None;
};

}  // namespace veldrane
