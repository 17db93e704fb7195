// The phone plugin's callback lines, one to each line of the input, as the bridge takes them in its frame.
#include "FuzzSupport.h"
#include "app/plugin/iap.h"
#include "support/Engine.h"
#include "support/LuaHost.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const test::LuaHost host;
    iap::Init();
    std::string_view lines = fuzz::Text(data, size);
    while (!lines.empty()) {
        const size_t end = std::min(lines.find('\n'), lines.size());
        iap::instance->MsgIn(std::string(lines.substr(0, end)));
        lines.remove_prefix(std::min(end + 1, lines.size()));
        test::RunFrames(1);
    }
    return 0;
}
