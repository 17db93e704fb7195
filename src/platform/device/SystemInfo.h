// Facts about the machine. They are the fixed values below until a window opens and fills in the real ones, so runs
// with no display repeat.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veldrane {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
std::string_view DeviceTypeName(DeviceType type);

enum class GraphicsApi { None = 4, OpenGlEs3 = 11 };

// clang-format off
enum class SystemLanguage {
    Other, English, Arabic, Chinese, ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, Finnish, French,
    German, Greek, Hungarian, Italian, Japanese, Korean, Polish, Portuguese, Romanian, Russian, Spanish, Swedish, Thai,
};
// clang-format on

// Of a locale such as "ja", "zh-TW" or "de_DE.UTF-8".
SystemLanguage LanguageOfLocale(std::string_view locale);

// In bytes, of this process, measured at the call.
struct MemoryFigures {
    uint64_t heapUsed = 0;
    uint64_t heapReserved = 0;
    uint64_t resident = 0;
    uint64_t peakResident = 0;
};

struct SystemInfo {
    static inline std::string deviceModel = "Headless";
    static inline std::string deviceName = "headless";
    static inline DeviceType deviceType = DeviceType::Desktop;
    static inline std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    static inline std::string operatingSystem = "Linux";
    static inline SystemLanguage language = SystemLanguage::English;

    static inline std::string processorType = "Virtual";
    static inline int processorCount = 4;
    // In megahertz.
    static inline int processorFrequency = 2000;
    // Both memory sizes are in megabytes.
    static inline int systemMemorySize = 4096;

    static inline std::string graphicsDeviceName = "None";
    static inline std::string graphicsDeviceVendor = "None";
    static inline std::string graphicsDeviceVersion = "None";
    static inline GraphicsApi graphicsDeviceType = GraphicsApi::None;
    static inline int graphicsDeviceId = 0;
    static inline int graphicsDeviceVendorId = 0;
    static inline int graphicsMemorySize = 0;
    static inline int graphicsShaderLevel = 35;
    static inline bool graphicsMultiThreaded = false;

    // Fills in all but the graphics facts. The identifier is a random one, kept in the preferences.
    static void ReadMachine();
    static MemoryFigures Memory();
};

}  // namespace veldrane
