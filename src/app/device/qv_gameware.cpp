#include "app/device/qv_gameware.h"

#include "app/device/qv_zlib.h"
#include "app/plugin/iap.h"
#include "foundation/codes/Digests.h"
#include "platform/core/Application.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/services/phone/OtherApps.h"
#include "platform/services/phone/PhonePlugin.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <cmath>

namespace veldrane {
namespace {

using namespace std::chrono;

constexpr int kGameEpochOffset = 8 * 3600;
constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;
constexpr int kPlainSizeStep = 128;

std::string TimeText(int n, std::string_view format) {
    const int64_t seconds = int64_t{n} + qv_gameware::nLocalTimeDiff + kGameEpochOffset;
    return Format(format, sys_seconds(std::chrono::seconds(seconds)));
}

// The pieces between separators, empty ones kept; none for an empty text.
std::vector<std::string_view> Items(std::string_view s, char separator) {
    if (s.empty()) return {};
    return Split(s, separator);
}

template <class Number>
Number ParseItem(std::string_view item) {
    const std::string_view text = qv_gameware::cast_0(item);
    const std::optional<Number> number = ParseNumber<Number>(text);
    if (!number) Fail("\"{}\" is no number", text);
    return *number;
}

template <class Number>
std::vector<Number> ParseItems(std::string_view s, char separator) {
    std::vector<Number> numbers;
    for (const std::string_view item : Items(s, separator)) numbers.push_back(ParseItem<Number>(item));
    return numbers;
}

std::vector<std::string> TextItems(std::string_view s, char separator) {
    std::vector<std::string> texts;
    for (const std::string_view item : Items(s, separator)) texts.emplace_back(item);
    return texts;
}

// At most `count` pieces, the last holding the rest, separators and all.
std::vector<std::string_view> SplitAtMost(std::string_view text, char separator, size_t count) {
    std::vector<std::string_view> pieces;
    while (pieces.size() + 1 < count) {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

struct LanguageCode {
    SystemLanguage language;
    std::string_view code;
};

// Chinese is not here: which code it gets depends on the plugin.
constexpr LanguageCode kLanguageCodes[] = {
    {SystemLanguage::Arabic, "ara"}, {SystemLanguage::Czech, "cs"},      {SystemLanguage::Danish, "dan"},
    {SystemLanguage::Dutch, "nl"},   {SystemLanguage::Finnish, "fin"},   {SystemLanguage::French, "fra"},
    {SystemLanguage::German, "de"},  {SystemLanguage::Greek, "el"},      {SystemLanguage::Hungarian, "hu"},
    {SystemLanguage::Italian, "it"}, {SystemLanguage::Japanese, "jp"},   {SystemLanguage::Korean, "kor"},
    {SystemLanguage::Polish, "pl"},  {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Romanian, "rom"},
    {SystemLanguage::Russian, "ru"}, {SystemLanguage::Spanish, "spa"},   {SystemLanguage::Swedish, "swe"},
    {SystemLanguage::Thai, "th"},
};

}  // namespace

// ---- Time.

int qv_gameware::DateTimeToInt(system_clock::time_point t) {
    return static_cast<int>(duration_cast<seconds>(t.time_since_epoch() - seconds(kGameEpochOffset)).count());
}

int qv_gameware::GetCurTime() {
    const system_clock::time_point utc = Clock::UtcNow();
    return DateTimeToInt(utc + Clock::LocalOffset(utc)) + nSvrTimeDiff;
}

// One reading of the clock for both sides, so that a second's tick between them cannot show.
int qv_gameware::GetTimeZoneDiffFromGMT8() {
    const system_clock::time_point utc = Clock::UtcNow();
    nLocalTimeDiff = DateTimeToInt(utc + Clock::LocalOffset(utc)) - DateTimeToInt(utc) - kGameEpochOffset;
    return nLocalTimeDiff;
}

void qv_gameware::GetDailyResetTick(int& h, int& m) {
    h = nLocalTimeDiff / kSecondsPerHour;
    if (nLocalTimeDiff <= -kSecondsPerHour) h += kHoursPerDay;
    if (h >= kHoursPerDay + 1) h -= kHoursPerDay;
    m = nLocalTimeDiff % kSecondsPerHour / 60;
}

std::string qv_gameware::TimeIntToStr(int n) { return TimeText(n, "{0:MM-dd HH:mm}"); }

std::string qv_gameware::HM_TimeIntToStr(int n) { return TimeText(n, "{0:HH:mm}"); }

std::string qv_gameware::HMS_TimeIntToStr(int n) { return TimeText(n, "{0:yyyy-MM-dd HH:mm}"); }

std::string qv_gameware::YMD_TimeIntToStr(int n) { return TimeText(n, "{0:yyyy-MM-dd}"); }

// ---- Numbers and lists.

float qv_gameware::FixFloat(float f, int n) {
    const float scale = std::pow(10.0f, static_cast<float>(n));
    return std::trunc(f * scale) / scale;
}

Vec3 qv_gameware::FixVector3(const Vec3& v, int n) { return {FixFloat(v.x, n), FixFloat(v.y, n), FixFloat(v.z, n)}; }

std::vector<std::string> qv_gameware::load_string(std::string_view s) { return TextItems(s, '*'); }

std::vector<std::string> qv_gameware::load_string_dot(std::string_view s) { return TextItems(s, ','); }

std::vector<int> qv_gameware::load_int(std::string_view s) { return ParseItems<int>(s, '*'); }

std::vector<int> qv_gameware::load_int_dot(std::string_view s) { return ParseItems<int>(s, ','); }

std::vector<float> qv_gameware::load_float(std::string_view s) {
    std::vector<float> numbers;
    for (std::string_view item : Items(s, '*')) {
        if (item.starts_with('(')) item = item.substr(1, item.size() >= 2 ? item.size() - 2 : 0);
        numbers.push_back(ParseItem<float>(item));
    }
    return numbers;
}

// ---- Text and bytes.

std::string qv_gameware::UrlEncode(std::string_view s) {
    std::string encoded;
    encoded.reserve(s.size() * 3);
    for (const char byte : s) encoded += fmt::format("%{:02x}", static_cast<unsigned char>(byte));
    return encoded;
}

std::string qv_gameware::Md5Sum(std::string_view s) { return qv_md5::CalcMD5String(s); }

bool qv_gameware::IsNumOrLetter(std::string_view s) {
    return !s.empty() && std::ranges::all_of(s, [](char c) { return IsDigit(c) || IsAsciiLetter(c); });
}

std::string qv_gameware::IPToStr(uint32_t n) {
    return fmt::format("{}.{}.{}.{}", n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, n >> 24);
}

uint16_t qv_gameware::NToH(uint16_t port) { return ntohs(port); }

std::string qv_gameware::StrCompress(std::string_view s) {
    return ToBase64(qv_zlib::Zip::Compress(s, qv_zlib::kDefaultLevel));
}

std::string qv_gameware::StrUncompress(std::string_view s) {
    const std::optional<std::string> bytes = FromBase64(s);
    if (!bytes) throw ClientException("the text to uncompress is not Base64");
    std::string plain;
    if (!json_decompress(*bytes, plain)) return {};
    return BytesToStr(plain);
}

bool qv_gameware::json_decompress(std::string_view src, std::string& buf) {
    const int size = qv_zlib::getplainsize(src, kPlainSizeStep);
    if (size <= 0) return false;
    buf.assign(static_cast<size_t>(size), '\0');
    return qv_zlib::uncompress(src, buf) == size;
}

// ---- The device.

const std::string& qv_gameware::GetDeviceID() { return iap::device_id; }

std::string qv_gameware::DeviceIdForAdmob() { return PhonePlugin::Get().CallForText("GetUniquePsuedoID"); }

std::string qv_gameware::DeviceIMEI() {
    const std::string advertisingId = PhonePlugin::Get().CallForText("GetGAID");
    if (!advertisingId.empty()) return "1-" + advertisingId;
    return "3-" + DeviceIdForAdmob();
}

std::string_view qv_gameware::GetCurLang() {
    const SystemLanguage language = GetSystemLanguage();
    if (language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
        language == SystemLanguage::ChineseTraditional) {
        return iap::Command("isCN") != 0 ? "zh" : "cht";
    }
    const auto* row = std::ranges::find(kLanguageCodes, language, &LanguageCode::language);
    return row == std::end(kLanguageCodes) ? "en" : row->code;
}

void qv_gameware::doStrCmd(std::string_view line) {
    const size_t blank = line.find(' ');
    const std::string_view command = line.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    if (command == "url" || command == "qrl") {
        OtherApps::Get().OpenUrl(std::string(argument));
        if (command == "qrl") Application::quitRequested = true;
    } else if (command == "cmd") {
        const std::vector<std::string_view> parts = SplitAtMost(argument, ',', 3);
        if (parts.size() == 3) SendMessage(parts[0], parts[1], parts[2]);
        if (parts.size() == 2) SendMessage(parts[0], parts[1]);
    } else if (command == "apicmd") {
        const std::vector<std::string_view> parts = SplitAtMost(argument, ',', 2);
        iap::Command(parts[0], parts.size() == 2 ? parts[1] : "");
    }
}

void qv_gameware::SendMessage(std::string_view objName, std::string_view method, std::string_view data) {
    if (GameObject* object = GameObject::Find(objName)) object->SendMessage(method, data);
}

}  // namespace veldrane
