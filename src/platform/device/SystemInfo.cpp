/*
 * Gathers the machine's facts from uname, the locale variables, sysconf and the kernel's reports
 * under /proc, and measures the process's memory on request. ReadMachine writes them into
 * SystemInfo's static fields, where a later source may replace an earlier one. The identifier
 * comes through Preferences, so the persistent data path must be set by then. Memory keeps to a
 * buffer on the stack and views into it.
 */
#include "platform/device/SystemInfo.h"

#include "platform/core/Maths.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/device/Preferences.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <random>
#include <span>
#include <thread>

namespace veldrane {
namespace {

using enum SystemLanguage;

constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
    {"en", English},  {"ar", Arabic},  {"zh", Chinese}, {"cs", Czech},      {"da", Danish},    {"nl", Dutch},
    {"fi", Finnish},  {"fr", French},  {"de", German},  {"el", Greek},      {"hu", Hungarian}, {"it", Italian},
    {"ja", Japanese}, {"ko", Korean},  {"pl", Polish},  {"pt", Portuguese}, {"ro", Romanian},  {"ru", Russian},
    {"es", Spanish},  {"sv", Swedish}, {"th", Thai},
};

// Matched against the part after "zh", be it a script or a region: "zh-Hant" and "zh-TW" both give
// ChineseTraditional. A part that is not listed leaves plain Chinese.
constexpr std::pair<std::string_view, SystemLanguage> kChineseVariants[] = {
    {"hans", ChineseSimplified}, {"cn", ChineseSimplified},  {"sg", ChineseSimplified},  {"hant", ChineseTraditional},
    {"tw", ChineseTraditional},  {"hk", ChineseTraditional}, {"mo", ChineseTraditional},
};

SystemLanguage LookUp(std::span<const std::pair<std::string_view, SystemLanguage>> table, std::string_view code,
                      SystemLanguage fallback) {
    for (const auto& [known, language] : table) {
        if (EqualsIgnoreCase(code, known)) return language;
    }
    return fallback;
}

// Takes the next part off a locale's name.
std::string_view TakeCode(std::string_view& locale) {
    const std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    // The separator goes too, but never more than is left: "de_DE.UTF-8" gives "de" and leaves
    // "DE.UTF-8", while "ja" leaves nothing.
    locale.remove_prefix(std::min(code.size() + 1, locale.size()));
    return code;
}

std::string_view MachineLocale() {
    // In the order of precedence that POSIX gives them. A variable set to nothing counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

// The value of a "key: value" line of one of the kernel's reports, which have no size and so must be read as streams.
std::string ReportValue(const char* report, std::string_view key) {
    std::ifstream stream(report);
    for (std::string line; std::getline(stream, line);) {
        const size_t colon = line.find(':');
        // The key need only begin the line, since blanks may stand between it and the colon. The
        // first match wins, so of several processors the first one is reported.
        if (line.starts_with(key) && colon != std::string::npos) return std::string(Trim(line.substr(colon + 1)));
    }
    return {};
}

// The process's report is read into room of its own and not as a stream: the debug client asks for the figures of
// memory in frames of play, which allocate nothing. The report is some 1.5 KiB, and the lines wanted come early.
constexpr size_t kStatusRoom = 8192;

std::string_view ReadProcessStatus(std::span<char> room) {
    const int file = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    const ScopeExit close([file] { ::close(file); });
    size_t filled = 0;
    while (filled < room.size()) {
        const ssize_t count = read(file, room.data() + filled, room.size() - filled);
        // A signal may interrupt the read before any byte has come, so it is tried again. The end
        // of the file or another error keeps what has been read so far.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        filled += static_cast<size_t>(count);
    }
    return {room.data(), filled};
}

uint64_t ProcessBytes(std::string_view status, std::string_view key) {
    constexpr uint64_t kBytesPerKilobyte = 1024;
    for (size_t start = 0; start < status.size();) {
        const size_t end = std::min(status.find('\n', start), status.size());
        const std::string_view line = status.substr(start, end - start);
        start = end + 1;
        // The colon must follow the key at once, so a longer name that begins with the same
        // letters is passed over.
        if (!line.starts_with(key) || line.substr(key.size()).find(':') != 0) continue;
        // The kernel's kB are 1024 bytes: a figure of 2048 stands for 2097152 bytes. One that does
        // not parse counts as 0.
        return ParseNumber<uint64_t>(TrimEnd(line.substr(key.size() + 1), " kB")).value_or(0) * kBytesPerKilobyte;
    }
    return 0;
}

// Not from the game's generator: its seed may be the same on every machine.
std::string InstallationId() {
    constexpr std::string_view kKey = "deviceUniqueIdentifier";
    // Made once and then kept, so later runs find the same one. If it could not be written, it
    // still holds in memory for this run.
    if (!Preferences::HasKey(kKey)) {
        std::random_device entropy;
        std::string bytes(16, '\0');
        for (char& byte : bytes) byte = static_cast<char>(entropy());
        Preferences::SetString(kKey, ToHex(bytes));
    }
    return Preferences::GetString(kKey);
}

}  // namespace

std::string_view DeviceTypeName(DeviceType type) {
    constexpr std::string_view kNames[] = {"Unknown", "Handheld", "Console", "Desktop"};
    // The names stand in the order of the enum, whose values index them.
    return kNames[static_cast<size_t>(type)];
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // TakeCode shortens the locale as it goes, so the second call sees what follows the language:
    // "zh_CN.UTF-8" gives "zh", then "CN".
    const SystemLanguage language = LookUp(kLanguages, TakeCode(locale), Other);
    return language == Chinese ? LookUp(kChineseVariants, TakeCode(locale), Chinese) : language;
}

void SystemInfo::ReadMachine() {
    if (utsname names{}; uname(&names) == 0) {
        deviceName = names.nodename;
        deviceModel = std::string("PC ") + names.machine;
        operatingSystem = std::string(names.sysname) + " " + names.release;
        processorType = names.machine;
    }
    deviceUniqueIdentifier = InstallationId();
    language = LanguageOfLocale(MachineLocale());

    // The model name is fuller than the architecture that uname gave, which stays where the report
    // has no such line.
    if (const std::string model = ReportValue("/proc/cpuinfo", "model name"); !model.empty()) processorType = model;
    processorFrequency = TruncateTo(ParseNumber<double>(ReportValue("/proc/cpuinfo", "cpu MHz")).value_or(0));
    // The library may answer 0 when it cannot tell.
    processorCount = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
    // The product is taken before the shift, which turns bytes into megabytes: 4194304 pages of
    // 4096 bytes give 16384.
    systemMemorySize = static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

MemoryFigures SystemInfo::Memory() {
    const struct mallinfo2 heap = mallinfo2();
    std::array<char, kStatusRoom> room;
    const std::string_view status = ReadProcessStatus(room);
    // Large blocks that malloc maps on their own lie outside the arena figures, so hblkhd is added
    // to both the used and the reserved heap.
    return {heap.uordblks + heap.hblkhd, heap.arena + heap.hblkhd, ProcessBytes(status, "VmRSS"),
            ProcessBytes(status, "VmHWM")};
}

}  // namespace veldrane
