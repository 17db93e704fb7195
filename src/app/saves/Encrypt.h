// The keyless scrambler of saves and of the scripts' enciphered text files. It hides text from a glance, no more: the
// key byte travels in front of the data.
#pragma once

#include <string>
#include <string_view>

namespace veldrane::Orlin {

class Encrypt {
public:
    // A random key byte, then the scrambled bytes. The empty text gives nothing. Bytes that are not UTF-8 are replaced,
    // so that the rest reads back.
    static std::string EncryptString(std::string_view text);
    // Never fails: what does not come out as UTF-8 is logged and gives the empty text.
    static std::string DecryptString(std::string_view bytes);
    // Logs every random byte that does not survive the round trip.
    static void TestDecrypt();
};

}  // namespace veldrane::Orlin
