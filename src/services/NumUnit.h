// Prints large numbers in a short form: 2,500,000,000 is "2.50" with the unit "B", or with the localised "billions".
// Scripts reach it as the module "numunit".
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct lua_State;

namespace veldrane {

class numunit {
public:
    static constexpr std::string_view libName = "numunit";

    // Each is a thousand times the one before.
    // clang-format off
    enum UNIT : int {
        NONE = -1, MILLION, BILLION, TRILLION, QUADRILLION, QUINTILLION, SEXTILLION, SEPTILLION, OCTILLION, NONILLION,
        DECILLION, UNDECILLION, DUODECILLION, TREDECILLION, QUATTORDECILLION, QUINDECILLION, SEXDECILLION,
        SEPTENDECILLION, OCTODECILLION, NOVEMDECILLION, VIGINTILLION, UNVIGINTILLION, DUOVIGINTILLION,
        TRESVIGINTILLION, QUATTUORVIGINTILLION, QUINQUAVIGINTILLION, SESVIGINTILLION, SEPTEMVIGINTILLION,
        OCTOVIGINTILLION, NOVEMVIGINTILLION, TRIGINTILLION, UNTRIGINTILLION, DUOTRIGINTILLION, TRESTRIGINTILLION,
        QUATTUORTRIGINTILLION, QUINQUATRIGINTILLION, SESTRIGINTILLION, SEPTENTRIGINTILLION, OCTOTRIGINTILLION,
        NOVENTRIGINTILLION, A_LOT, MAX_UNIT
    };
    // clang-format on

    // A localised text is none while localisation has not started.
    using Text = std::optional<std::string>;
    struct Printed {
        Text number;
        Text unit;
    };

    // A value below a million is printed whole, with an empty unit. One beyond the last unit is "a lot".
    static Printed ToShortUnit(double value) { return ProcessUnit(value, "N2", GetUnitShortName); }
    static Printed ToShortNoDecimalsUnit(double value) { return ProcessUnit(value, "N0", GetUnitShortName); }
    static Printed ToLongUnit(double value) { return ProcessUnit(value, "N2", GetUnitLongName); }
    static Printed ToLongNoDecimalsUnit(double value) { return ProcessUnit(value, "N0", GetUnitLongName); }

    static Text GetUnitShortName(double unitValue, UNIT unit);
    // Singular only for exactly 1.
    static Text GetUnitLongName(double unitValue, UNIT unit);

    static void Register(lua_State* L);

private:
    static Printed ProcessUnit(double value, std::string_view format, Text (*unitName)(double, UNIT));
};

}  // namespace veldrane
