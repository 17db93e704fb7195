/*
 * Checks through Lua how numunit scales, rounds and names numbers, each result being the number's
 * text and its unit.
 */
#include "config/MBLocalization.h"
#include "services/NumUnit.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

#include <gtest/gtest.h>

namespace veldrane {
namespace {

TEST(NumUnit, ScalesRoundsAndNamesLargeNumbers) {
    const test::LuaHost lua({numunit::Register});
    // Without localization the number is still formatted and the unit is nil.
    EXPECT_EQ(lua.Eval("numunit.ToLongUnit(1e6)"), "1.00, nil");

    test::TestContent()
        .Raw("l10n-stable/en_us/text/numunit", "CM_MILLION\tmillion\nCM_MILLIONS\tmillions\nCM_A_LOT\ta lot")
        .Start();
    MBLocalization::Init();
    // Negative numbers are never scaled. 999999999 stays in M and rounds up to 1,000.00, yet a
    // number 5 short of 1e12 already counts as T. The singular needs exactly 1e6, though 1000001
    // also prints as 1.00. CM_BILLIONS has no text above, so its key appears.
    const std::pair<std::string, std::string_view> cases[] = {
        {"ToShortUnit(999999)", "999,999, "},      {"ToShortUnit(-2e9)", "-2,000,000,000, "},
        {"ToShortUnit(2.5e9)", "2.50, B"},         {"ToShortNoDecimalsUnit(2.5e9)", "3, B"},
        {"ToShortUnit(999999999)", "1,000.00, M"}, {"ToShortUnit(999999999995)", "1.00, T"},
        {"ToShortUnit(9.99e122)", "999.00, Nt"},   {"ToShortUnit(1e123)", "a lot, "},
        {"ToShortUnit(math.huge)", "a lot, "},     {"ToLongUnit(1e6)", "1.00, million"},
        {"ToLongUnit(1000001)", "1.00, millions"}, {"ToLongNoDecimalsUnit(1.5e9)", "2, numunit.CM_BILLIONS"},
    };
    for (const auto& [call, expected] : cases) EXPECT_EQ(lua.Eval("numunit." + call), expected) << call;
}

}  // namespace
}  // namespace veldrane
