// A level package's text, read and written back.
#include "FuzzSupport.h"
#include "puzzle/level/BubbleData.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusable([&] { BubbleData::Json::Serialize(BubbleData::Json::Deserialize(fuzz::Text(data, size))); });
    return 0;
}
