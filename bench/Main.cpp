/*
 * Runs the benchmarks or, when the first argument is one of four flags, does that one job and
 * returns its status without starting them. The benchmarks start this same program with three of
 * the flags to measure fresh processes. A Sandbox is made here only for recording and for the
 * benchmarks.
 */
#include "bench/FrameRecord.h"
#include "bench/ProcessBench.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == veldrane::kOnePictureFlag) return veldrane::DrawOnePicture(argv[2]);
    if (argc == 3 && argv[1] == veldrane::kWindowedTitleFlag) return veldrane::ShowTitleInWindow(argv[2]);
    if (argc == 3 && argv[1] == veldrane::kWindowedPictureFlag) return veldrane::ShowPictureInWindow(argv[2]);
    if ((argc == 3 || argc == 4) && argv[1] == veldrane::kRecordDropFramesFlag) {
        using veldrane::RecordDetail;
        const std::string_view detail = argc == 4 ? argv[3] : "";
        const veldrane::test::Sandbox sandbox;
        return veldrane::RecordDropFrames(argv[2], detail == "full"   ? RecordDetail::Full
                                                   : detail == "none" ? RecordDetail::None
                                                                      : RecordDetail::Digest);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains ends the run, even a mode
    // flag with the wrong number of arguments.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const veldrane::test::Sandbox sandbox;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
