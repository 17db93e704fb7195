/*
 * Checks the text that logging, string formatting and the two timers give out, with the logs
 * captured and the clock moved by hand so that durations come out exact.
 */
#include "foundation/base/FWStringBuilder.h"
#include "foundation/base/ILPerf.h"
#include "foundation/base/TinyPerf.h"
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
    // The first text has no arguments and keeps its doubled braces; the second is formatted, which
    // halves them. The third asks for argument 1 when there is only argument 0, so its format is
    // logged as it stands.
    EXPECT_THAT(log.TakeNotes(), ElementsAre("{{0}}", "{1}", "{1}"));

    FWDebugUtil::Exception(ClientException("{boom"), "Title");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("Title\n"), EndsWith("{boom"))));

    test::EngineLogCapture engineLog;
    FWDebugUtil::EnableLog = true;
    FWDebugUtil::LogWarning("low {0}", "fuel");
    EXPECT_THAT(engineLog.Take(), ElementsAre("low fuel"));
    // With EnableLog set, the warning went to the engine's log instead.
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
}

TEST(FWStringBuilder, GivesTheBareFormatOnFailure) {
    test::LogCapture log;
    EXPECT_EQ(FWStringBuilder::FormatString("{0,2048}", 1).size(), 2048u);
    // A field may be 2048 wide at most; one more fails, which logs an error and returns the
    // format.
    EXPECT_EQ(FWStringBuilder::FormatString("{0,2049}", 1), "{0,2049}");
    EXPECT_EQ(FWStringBuilder::FormatStringThread("{1}", 1), "{1}");
    EXPECT_THAT(log.TakeErrors(), SizeIs(2));
}

TEST(TinyPerf, LogsTheWholeLabelOnce) {
    test::LogCapture log;
    const std::string label(300, 'x');
    {
        const Orlin::TinyPerf off("off", false), unnamed(std::nullopt), empty("");
        Orlin::TinyPerf timer(label);
        Clock::Advance(3'412'345ns);
        // Logs at once, before the scope ends, and keeps the destructor from logging again. The
        // empty label logs after it; the disabled timer and the one with no label log nothing.
        timer.Dispose();
    }
    EXPECT_THAT(log.TakeNotes(),
                ElementsAre("Perf [" + label + "] : 3ms(3412us,3412345ns)", "Perf [] : 3ms(3412us,3412345ns)"));
}

TEST(ILPerf, TimesOnlyOutermostCallsWithinATick) {
    using Orlin::ILPerf;
    EXPECT_EQ(ILPerf::GetILPerfNoneSymbol(7), nullptr);
    Orlin::ILPerfMgr& manager = Orlin::ILPerfMgr::Create();
    EXPECT_THROW(ILPerf::GetILPerfNoneSymbol(-1), ClientException);
    // This call is never marked as ended. The update has to forget it, or the count below would be
    // 5 instead of 4.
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
    // Two calls in each of two passes make 4, and 100 + 50 ns make 150, which is 16.6667% of 900.
    // Dumping twice still leaves one row.
    EXPECT_EQ(text, "7\t16.6667%\t4\t2\t50\t150\r\n");
}

}  // namespace
}  // namespace veldrane
