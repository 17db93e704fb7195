#include "FuzzSupport.h"

#include "platform/core/EngineLog.h"
#include "support/Sandbox.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace veldrane;
    // Bad input is what a fuzzer feeds: printing each refusal would only slow it down.
    EngineLog::SetEcho(false);
    static auto sandbox = std::make_unique<test::Sandbox>();
    return 0;
}
