// Composite formatting, the same in every locale: Format("{0,-6}{1:N2}", name, 1234.5). Safe on any thread.
//
// A placeholder is {index}, {index,width} or either with ":spec"; a negative width pads on the right, and "{{" and "}}"
// are single braces. A malformed format, a missing argument or a spec that does not suit its number throws a
// ClientException. Texts and booleans ("True", "False") ignore their spec.
//
// Numbers:  N2 1,234.50   F1 1234.5   D4 0042   X2 0A (x2 0a)   P0 50 %   G or nothing: 1234.5, 1E+20
//           or a pattern of 0 # , . % and literal text, such as "#,###", "00" or "0.0%".
//           A float keeps 7 significant digits and a double 15; halves then round away from zero.
// Dates:    a pattern of yyyy yy MM dd HH hh mm ss fff and literal text. The time is shown as it is, in no zone.
#pragma once

#include <array>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace veldrane {

// One value of an argument list. It takes over a temporary std::string and only points at any other text.
class FormatArg {
public:
    struct Integer {
        uint64_t magnitude = 0;
        bool negative = false;
        // The width of its type, which a negative number fills in hexadecimal.
        int bytes = 0;
    };
    using Date = std::chrono::sys_time<std::chrono::milliseconds>;
    using Value = std::variant<std::string_view, std::string, Integer, float, double, Date>;

    FormatArg() = default;
    FormatArg(const char* text) : mValue(std::string_view(text ? text : "")) {}
    FormatArg(std::string_view text) : mValue(text) {}
    FormatArg(const std::string& text) : mValue(std::string_view(text)) {}
    FormatArg(std::string&& text) : mValue(std::move(text)) {}
    FormatArg(char character) : mValue(std::string(1, character)) {}
    template <std::same_as<bool> Bool>
    FormatArg(Bool flag) : FormatArg(flag ? "True" : "False") {}
    template <std::floating_point Real>
    FormatArg(Real number) : mValue(number) {}
    template <std::integral Whole>
        requires(!std::same_as<Whole, bool>)
    FormatArg(Whole number)
        : mValue(Integer{number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number), number < 0,
                         sizeof(Whole)}) {}
    // As its number.
    template <class Enum>
        requires std::is_enum_v<Enum>
    FormatArg(Enum value) : FormatArg(+static_cast<std::underlying_type_t<Enum>>(value)) {}
    template <class ClockType, class Duration>
    FormatArg(std::chrono::time_point<ClockType, Duration> time)
        : mValue(Date(std::chrono::floor<std::chrono::milliseconds>(time.time_since_epoch()))) {}
    template <class T>
        requires requires(const T& value) { std::string(value.ToString()); }
    FormatArg(const T& value) : mValue(std::string(value.ToString())) {}

    const Value& Get() const { return mValue; }

private:
    Value mValue;
};

using FormatArgs = std::span<const FormatArg>;

// For an argument list that is put together at run time. Stops soon after the text passes `maxLength` bytes, which
// keeps a format that repeats a long argument from filling the memory; the caller cuts the text and says so.
void AppendFormat(std::string& out, std::string_view format, FormatArgs args, size_t maxLength = std::string::npos);
std::string FormatList(std::string_view format, FormatArgs args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

// One value by its spec alone: FormatValue(0.5f, "0%").
std::string FormatValue(const FormatArg& value, std::string_view spec = {});

}  // namespace veldrane
