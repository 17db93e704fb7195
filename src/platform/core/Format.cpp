#include "platform/core/Format.h"

#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace veldrane {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kIntegerDigits = 20;
// Keeps a script's format from asking for gigabytes of padding.
constexpr size_t kMaxPlaceholderNumber = 999'999;

// A number as decimal digits: 0.digits x 10^point. Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    static Decimal Of(const FormatArg::Integer& number) {
        Decimal decimal{number.negative, fmt::to_string(number.magnitude)};
        decimal.point = decimal.Count();
        decimal.Normalize();
        return decimal;
    }

    static Decimal Of(double number, int significantDigits) {
        const std::string text = fmt::format("{:.{}e}", std::fabs(number), significantDigits - 1);
        const size_t exponent = text.find('e');
        Decimal decimal{number < 0, text.substr(0, exponent).erase(1, 1),
                        *ParseNumber<int>(std::string_view(text).substr(exponent + 1)) + 1};
        decimal.Normalize();
        return decimal;
    }

    int Count() const { return static_cast<int>(digits.size()); }
    char Digit(int position) const { return position >= 0 && position < Count() ? digits[position] : '0'; }

    void Normalize() {
        while (digits.ends_with('0')) digits.pop_back();
        if (digits.empty()) *this = {};
    }

    // Halves go away from zero.
    void RoundTo(int decimals) {
        const int kept = point + decimals;
        if (kept >= Count()) return;
        const bool up = Digit(kept) >= '5';
        digits.resize(std::max(kept, 0));
        if (up) {
            while (digits.ends_with('9')) digits.pop_back();
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        Normalize();
    }

    void ToPercent() {
        if (!digits.empty()) point += 2;
    }
};

// Where the digits of a number go and how many of them always show.
struct Layout {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    std::string_view prefix;
    std::string_view suffix;
};

void AppendLaidOut(std::string& out, Decimal number, const Layout& layout) {
    number.RoundTo(layout.maxDecimals);
    if (number.negative) out += '-';
    out += layout.prefix;
    for (int left = std::max(number.point, layout.minWhole); left > 0; --left) {
        out += number.Digit(number.point - left);
        if (layout.grouped && left > 1 && left % 3 == 1) out += ',';
    }
    const int decimals = std::max(number.Count() - number.point, layout.minDecimals);
    if (decimals > 0) out += '.';
    for (int i = 0; i < decimals; ++i) out += number.Digit(number.point + i);
    out += layout.suffix;
}

void AppendGeneral(std::string& out, Decimal number, int significantDigits) {
    number.RoundTo(significantDigits - number.point);
    const int exponent = number.point - 1;
    if (exponent > -5 && exponent < significantDigits) {
        return AppendLaidOut(out, number, {.maxDecimals = significantDigits + 4});
    }
    number.point = 1;
    AppendLaidOut(out, number, {.maxDecimals = significantDigits});
    out += fmt::format("E{:+03}", exponent);
}

void AppendPattern(std::string& out, Decimal number, std::string_view pattern) {
    const size_t first = pattern.find_first_of("0#.");
    if (first == pattern.npos) {
        out += pattern;
        return;
    }
    const size_t end = std::min(pattern.find_first_not_of("0#.,", first), pattern.size());
    const std::string_view places = pattern.substr(first, end - first);
    const std::string_view whole = places.substr(0, places.find('.'));

    Layout layout{.minWhole = 0, .prefix = pattern.substr(0, first), .suffix = pattern.substr(end)};
    for (const char place : whole) {
        if (place == ',') {
            layout.grouped = true;
        } else if (place == '0' || layout.minWhole > 0) {
            ++layout.minWhole;
        }
    }
    for (const char place : places.substr(whole.size())) {
        if (place == '0' || place == '#') ++layout.maxDecimals;
        if (place == '0') layout.minDecimals = layout.maxDecimals;
    }
    if (pattern.find('%') != pattern.npos) number.ToPercent();
    AppendLaidOut(out, std::move(number), layout);
}

// A letter and up to two digits.
struct StandardSpec {
    char letter = 'G';
    std::optional<int> precision;

    static std::optional<StandardSpec> Parse(std::string_view spec) {
        if (spec.empty()) return StandardSpec{};
        const bool standard =
            spec.size() <= 3 && IsAsciiLetter(spec[0]) && std::ranges::all_of(spec.substr(1), IsDigit);
        if (!standard) return std::nullopt;
        return StandardSpec{spec[0], ParseNumber<int>(spec.substr(1))};
    }
};

void AppendDecimal(std::string& out, Decimal number, std::string_view spec, int significantDigits) {
    const std::optional<StandardSpec> standard = StandardSpec::Parse(spec);
    if (!standard) return AppendPattern(out, std::move(number), spec);

    const int decimals = standard->precision.value_or(2);
    Layout layout{.minDecimals = decimals, .maxDecimals = decimals};
    switch (ToUpper(standard->letter)) {
        case 'G': return AppendGeneral(out, std::move(number), standard->precision > 0 ? decimals : significantDigits);
        case 'F': break;
        case 'N': layout.grouped = true; break;
        case 'P':
            number.ToPercent();
            layout.grouped = true;
            layout.suffix = " %";
            break;
        default: Fail("the format \"{}\" does not suit this number", spec);
    }
    AppendLaidOut(out, std::move(number), layout);
}

void AppendValue(std::string& out, const FormatArg::Integer& number, std::string_view spec) {
    const StandardSpec standard = StandardSpec::Parse(spec).value_or(StandardSpec{});
    const int width = standard.precision.value_or(1);
    if (ToUpper(standard.letter) == 'D') {
        out += fmt::format("{}{:0{}}", number.negative ? "-" : "", number.magnitude, width);
    } else if (ToUpper(standard.letter) == 'X') {
        const uint64_t mask = ~uint64_t{0} >> (64 - 8 * number.bytes);
        const uint64_t bits = (number.negative ? 0 - number.magnitude : number.magnitude) & mask;
        out += standard.letter == 'X' ? fmt::format("{:0{}X}", bits, width) : fmt::format("{:0{}x}", bits, width);
    } else {
        AppendDecimal(out, Decimal::Of(number), spec, kIntegerDigits);
    }
}

template <std::floating_point Real>
void AppendValue(std::string& out, Real number, std::string_view spec) {
    constexpr int kDigits = std::same_as<Real, float> ? kFloatDigits : kDoubleDigits;
    if (std::isnan(number)) {
        out += "NaN";
    } else if (std::isinf(number)) {
        out += number < 0 ? "-Infinity" : "Infinity";
    } else {
        AppendDecimal(out, Decimal::Of(number, kDigits), spec, kDigits);
    }
}

void AppendValue(std::string& out, std::string_view text, std::string_view) { out += text; }

// What a run of `count` such letters stands for in a date pattern; none for literal text.
std::optional<int64_t> DateField(FormatArg::Date time, char letter, size_t count) {
    using namespace std::chrono;
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    switch (letter) {
        case 'y': return count <= 2 ? static_cast<int>(date.year()) % 100 : static_cast<int>(date.year());
        case 'M': return static_cast<unsigned>(date.month());
        case 'd': return static_cast<unsigned>(date.day());
        case 'H': return clock.hours().count();
        case 'h': return make12(clock.hours()).count();
        case 'm': return clock.minutes().count();
        case 's': return clock.seconds().count();
        case 'f': return clock.subseconds().count() / (count == 1 ? 100 : count == 2 ? 10 : 1);
        default: return std::nullopt;
    }
}

void AppendValue(std::string& out, FormatArg::Date time, std::string_view pattern) {
    if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
    while (!pattern.empty()) {
        const size_t count = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
        if (const std::optional<int64_t> field = DateField(time, pattern[0], count)) {
            out += fmt::format("{:0{}}", *field, count);
        } else {
            out += pattern.substr(0, count);
        }
        pattern.remove_prefix(count);
    }
}

void AppendArgument(std::string& out, const FormatArg& argument, std::string_view spec) {
    std::visit([&](const auto& value) { AppendValue(out, value, spec); }, argument.Get());
}

[[noreturn]] void FailMalformed() { Fail("the format text is malformed"); }

bool Take(std::string_view& text, char wanted) {
    if (!text.starts_with(wanted)) return false;
    text.remove_prefix(1);
    return true;
}

void SkipSpaces(std::string_view& text) { text = TrimStart(text, " "); }

size_t TakeNumber(std::string_view& text) {
    if (text.empty() || !IsDigit(text[0])) FailMalformed();
    size_t number = 0;
    for (; !text.empty() && IsDigit(text[0]); text.remove_prefix(1)) {
        number = number * 10 + (text[0] - '0');
        if (number > kMaxPlaceholderNumber) FailMalformed();
    }
    SkipSpaces(text);
    return number;
}

// `inside` is what stands between the braces.
void AppendPlaceholder(std::string& out, std::string_view inside, FormatArgs args) {
    const size_t index = TakeNumber(inside);
    size_t width = 0;
    bool padRight = false;
    if (Take(inside, ',')) {
        SkipSpaces(inside);
        padRight = Take(inside, '-');
        width = TakeNumber(inside);
    }
    if (!inside.empty() && !Take(inside, ':')) FailMalformed();
    if (index >= args.size()) Fail("the format asks for argument {} of {}", index, args.size());

    const size_t start = out.size();
    AppendArgument(out, args[index], inside);
    if (width == 0) return;
    const size_t length = Utf16Length(std::string_view(out).substr(start));
    if (length < width) out.insert(padRight ? out.size() : start, width - length, ' ');
}

}  // namespace

void AppendFormat(std::string& out, std::string_view format, FormatArgs args, size_t maxLength) {
    for (size_t at; (at = format.find_first_of("{}")) != format.npos && out.size() <= maxLength;) {
        const char brace = format[at];
        out += format.substr(0, at);
        format.remove_prefix(at + 1);
        if (Take(format, brace)) {
            out += brace;
            continue;
        }
        const size_t close = format.find_first_of("{}");
        if (brace == '}' || close == format.npos || format[close] == '{') FailMalformed();
        AppendPlaceholder(out, format.substr(0, close), args);
        format.remove_prefix(close + 1);
    }
    if (out.size() > maxLength) return;
    const size_t room = maxLength - out.size();
    out += room < format.size() ? format.substr(0, room + 1) : format;
}

std::string FormatList(std::string_view format, FormatArgs args) {
    std::string text;
    AppendFormat(text, format, args);
    return text;
}

std::string FormatValue(const FormatArg& value, std::string_view spec) {
    std::string text;
    AppendArgument(text, value, spec);
    return text;
}

}  // namespace veldrane
