// Texts kept by key between runs, in one file of the persistent data folder. Each change is written at once; a failed
// write is logged and the value kept in memory.
#pragma once

#include <string>
#include <string_view>

namespace veldrane {

class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);

    // Forgets what it has read, as a new run would.
    static void Reload();
};

}  // namespace veldrane
