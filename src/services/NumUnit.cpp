#include "services/NumUnit.h"

#include "config/MBLocalization.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Format.h"

namespace veldrane {
namespace {

constexpr double kMillion = 1e6;
constexpr double kUnitStep = 1000;
// Just under the step, so that what division has made of an exact power of a thousand still moves on.
constexpr double kNextUnitFrom = 999.99999999;

struct UnitName {
    std::string_view symbol;
    std::string_view longNameKey;
};

constexpr UnitName kUnitNames[numunit::MAX_UNIT] = {
    {"M", "CM_MILLION"},
    {"B", "CM_BILLION"},
    {"T", "CM_TRILLION"},
    {"q", "CM_QUADRILLION"},
    {"Q", "CM_QUINTILLION"},
    {"s", "CM_SEXTILLION"},
    {"S", "CM_SEPTILLION"},
    {"o", "CM_OCTILLION"},
    {"N", "CM_NONILLION"},
    {"d", "CM_DECILLION"},
    {"U", "CM_UNDECILLION"},
    {"D", "CM_DUODECILLION"},
    {"Td", "CM_TREDECILLION"},
    {"qd", "CM_QUATTORDECILLION"},
    {"Qd", "CM_QUINDECILLION"},
    {"sd", "CM_SEXDECILLION"},
    {"Sd", "CM_SEPTENDECILLION"},
    {"Od", "CM_OCTODECILLION"},
    {"Nd", "CM_NOVEMDECILLION"},
    {"V", "CM_VIGINTILLION"},
    {"Uv", "CM_UNVIGINTILLION"},
    {"Dv", "CM_DUOVIGINTILLION"},
    {"Tv", "CM_TRESVIGINTILLION"},
    {"qv", "CM_QUATTUORVIGINTILLION"},
    {"Qv", "CM_QUINQUAVIGINTILLION"},
    {"sv", "CM_SESVIGINTILLION"},
    {"Sv", "CM_SEPTEMVIGINTILLION"},
    {"Ov", "CM_OCTOVIGINTILLION"},
    {"Nv", "CM_NOVEMVIGINTILLION"},
    {"Tg", "CM_TRIGINTILLION"},
    {"Ut", "CM_UNTRIGINTILLION"},
    {"Dt", "CM_DUOTRIGINTILLION"},
    {"Tt", "CM_TRESTRIGINTILLION"},
    {"qt", "CM_QUATTUORTRIGINTILLION"},
    {"Qt", "CM_QUINQUATRIGINTILLION"},
    {"st", "CM_SESTRIGINTILLION"},
    {"St", "CM_SEPTENTRIGINTILLION"},
    {"Ot", "CM_OCTOTRIGINTILLION"},
    {"Nt", "CM_NOVENTRIGINTILLION"},
    {"", "CM_A_LOT"},
};

std::string ToDotSeparated(double value, std::string_view format) {
    return FormatValue(static_cast<float>(value), format);
}

template <numunit::Printed (*Print)(double)>
int PrintForLua(lua_State*) {
    using namespace LuaRgsHelper;
    const numunit::Printed printed = Print(Get<double>(1));
    return Put(printed.number, printed.unit);
}

constexpr LuaBinding kNumUnit[] = {
    {"ToShortUnit", PrintForLua<numunit::ToShortUnit>},
    {"ToShortNoDecimalsUnit", PrintForLua<numunit::ToShortNoDecimalsUnit>},
    {"ToLongUnit", PrintForLua<numunit::ToLongUnit>},
    {"ToLongNoDecimalsUnit", PrintForLua<numunit::ToLongNoDecimalsUnit>},
};

}  // namespace

numunit::Text numunit::GetUnitShortName(double, UNIT unit) { return std::string(At(kUnitNames, unit).symbol); }

numunit::Text numunit::GetUnitLongName(double unitValue, UNIT unit) {
    return MBLocalization::Find(Format("numunit.{0}{1}", At(kUnitNames, unit).longNameKey, unitValue == 1 ? "" : "S"));
}

numunit::Printed numunit::ProcessUnit(double value, std::string_view format, Text (*unitName)(double, UNIT)) {
    if (value < kMillion) return {ToDotSeparated(value, "N0"), ""};
    double scaled = value / kMillion;
    int unit = MILLION;
    while (scaled >= kNextUnitFrom) {
        if (++unit == A_LOT) return {GetUnitLongName(1, A_LOT), ""};
        scaled /= kUnitStep;
    }
    return {ToDotSeparated(scaled, format), unitName(scaled, static_cast<UNIT>(unit))};
}

void numunit::Register(lua_State*) { LuaRgsHelper::RegisterModule(libName, kNumUnit); }

}  // namespace veldrane
