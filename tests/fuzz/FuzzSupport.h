// What every fuzzer shares: the sandbox of the tests, made once for the whole run, with the engine's log kept quiet,
// and a way to run a reader that may refuse its input.
#pragma once
#include "platform/core/Error.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldrane::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A reader may refuse bad bytes with either of our two exceptions; anything else, a crash or a sanitizer's report, is
// a fault.
template <class Read>
void Refusable(Read&& read) {
    try {
        read();
    } catch (const ScriptError&) {
    } catch (const ClientException&) {
    }
}

}  // namespace veldrane::fuzz
