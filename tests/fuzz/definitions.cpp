// A file of constants in the syntax of a C header: #define lines and enum blocks.
#include "FuzzSupport.h"
#include "luahost/libraries/LuaRgsXCode.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusable([&] {
        GameMod::LuaRgsXCode parser;
        parser.Parse(fuzz::Text(data, size));
    });
    return 0;
}
