/*
 * Checks what reaches the log from the formatting helpers and the two timers. LogCapture collects
 * the lines by level, and taking them lets a test compare them in order. The timers read the test
 * clock, which Clock::Advance moves, so their durations are exact.
 */
#include "foundation/FWStringBuilder.h"
#include "foundation/ILPerf.h"
#include "foundation/TinyPerf.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

namespace veldrane {
namespace {

using namespace testing;
using namespace std::chrono_literals;

TEST(FWDebugUtil, FormatsOnlyWithArgumentsAndNeverFails) {
    test::LogCapture log;
    FWDebugUtil::Log("{{0}}");
    FWDebugUtil::Log("{{{0}}}", 1);
    FWDebugUtil::Log("{1}", 1);
    // Without arguments the braces stay as written. The first "{1}" is the argument 1 inside
    // escaped braces; the second is the bare format, given back because there is no argument 1.
    EXPECT_THAT(log.TakeNotes(), ElementsAre("{{0}}", "{1}", "{1}"));

    FWDebugUtil::Exception(ClientException("{boom"), "Title");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("Title\n"), EndsWith("{boom"))));

    test::EngineLogCapture engineLog;
    FWDebugUtil::EnableLog = true;
    FWDebugUtil::LogWarning("low {0}", "fuel");
    // With EnableLog set the line goes to the engine's log instead of the first capture.
    EXPECT_THAT(engineLog.Take(), ElementsAre("low fuel"));
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
}

// The bound applies to the text after formatting, here 2000 × 1000 bytes, and the note is added on
// top of it. A line of exactly 1048576 bytes stays whole.
TEST(FWDebugUtil, CutsALineThatNoGameWouldWriteAndSaysSo) {
    test::LogCapture log;
    constexpr size_t kBound = 1 << 20;
    const std::string note = " [the line is cut here: it is longer than 1048576 bytes]";
    std::string repeated;
    for (int i = 0; i < 2000; ++i) repeated += "{0}";
    const std::string atTheBound(kBound, 'b');

    FWDebugUtil::LogWarning(repeated, std::string(1000, 'x'));
    FWDebugUtil::LogWarning(atTheBound);
    FWDebugUtil::LogWarning("{0}", atTheBound);
    // The cut falls inside a two-byte character, which goes whole.
    std::string accented = "a";
    // One byte plus 524288 pairs makes 1048577, so a cut at the bound would split the last pair;
    // the text ends at 1048575 instead.
    for (size_t i = 0; i < kBound / 2; ++i) accented += "\u00e9";
    FWDebugUtil::LogWarning(accented);

    const std::vector<std::string> lines = log.TakeWarnings();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(kBound, 'x') + note);
    EXPECT_EQ(lines[1], atTheBound);
    EXPECT_EQ(lines[2], atTheBound);
    EXPECT_EQ(lines[3], accented.substr(0, kBound - 1) + note);
}

TEST(FWStringBuilder, GivesTheBareFormatOnFailure) {
    test::LogCapture log;
    EXPECT_EQ(FWStringBuilder::FormatString("{0,2048}", 1).size(), 2048u);
    EXPECT_EQ(FWStringBuilder::FormatString("{0,2049}", 1), "{0,2049}");
    EXPECT_EQ(FWStringBuilder::FormatStringThread("{1}", 1), "{1}");
    // One error for each format that failed; the width of 2048 is still accepted.
    EXPECT_THAT(log.TakeErrors(), SizeIs(2));
}

TEST(TinyPerf, LogsTheWholeLabelOnce) {
    test::LogCapture log;
    const std::string label(300, 'x');
    {
        // The disabled timer and the one without a name log nothing, but an empty name still
        // counts as a name.
        const Orlin::TinyPerf off("off", false), unnamed(std::nullopt), empty("");
        Orlin::TinyPerf timer(label);
        Clock::Advance(3'412'345ns);
        // Disposing logs at once, and the end of the scope does not log this timer again.
        timer.Dispose();
    }
    EXPECT_THAT(log.TakeNotes(),
                ElementsAre("Perf [" + label + "] : 3ms(3412us,3412345ns)", "Perf [] : 3ms(3412us,3412345ns)"));
}

TEST(ILPerf, TimesOnlyOutermostCallsWithinATick) {
    using Orlin::ILPerf;
    // Must come before Create: without a manager there is no mark, and no error either.
    EXPECT_EQ(ILPerf::GetILPerfNoneSymbol(7), nullptr);
    Orlin::ILPerfMgr& manager = Orlin::ILPerfMgr::Create();
    EXPECT_THROW(ILPerf::GetILPerfNoneSymbol(-1), ClientException);
    // This mark is never posted. The update discards it, or the calls below would count as nested
    // in it.
    ILPerf::GetILPerfNoneSymbol(7);
    manager.OnUpdate();

    for (const auto duration : {100ns, 50ns}) {
        const auto outer = ILPerf::GetILPerfNoneSymbol(7);
        Clock::Advance(duration);
        ILPerf::PostMark(ILPerf::GetILPerfNoneSymbol(7));
        ILPerf::PostMark(outer);
    }
    std::string text;
    manager.OnDump(text, 900);
    manager.OnDump(text, 900);
    // 4 calls were made, 2 of them outermost, for 100 + 50 = 150 ns, and 150 of 900 is 16.6667%.
    // The second dump adds nothing, since the first one clears the counts.
    EXPECT_EQ(text, "7\t16.6667%\t4\t2\t50\t150\r\n");
}

}  // namespace
}  // namespace veldrane
