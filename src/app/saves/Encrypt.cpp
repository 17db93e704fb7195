/*
 * Scrambles text byte by byte, with a fixed mask and a reordering of bits, and reverses it.
 * EncryptString picks one key byte for the whole text and stores it in front, where DecryptString
 * finds it. Scramble and Unscramble must remain exact inverses, or stored data no longer reads
 * back.
 */
#include "app/saves/Encrypt.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Unicode.h"

#include <array>

namespace veldrane::Orlin {
namespace {

// Players' saves are written with these. Never change them.
constexpr uint8_t kMask = 0xB5;
// Where each bit goes, in the order that the two low bits of the key byte choose.
constexpr std::array<std::array<int, 8>, 4> kBitOrders{{
    {3, 6, 0, 5, 7, 1, 4, 2},
    {5, 2, 7, 4, 0, 6, 1, 3},
    {6, 4, 1, 7, 2, 3, 0, 5},
    {2, 7, 5, 0, 6, 4, 3, 1},
}};

constexpr int kByteValues = 256;
constexpr int kSelfTestRounds = 10000;

uint8_t Scramble(uint8_t key, uint8_t plain) {
    int scrambled = 0;
    // With key 0 and plain 0xB4 the mask leaves 1; bit 0 goes to position 3, which gives 8. Each
    // order must name every position from 0 to 7 once, or bits would collide.
    for (size_t bit = 0; bit < 8; ++bit) scrambled |= ((plain ^ kMask) >> bit & 1) << kBitOrders[key & 3][bit];
    return static_cast<uint8_t>(scrambled);
}

uint8_t Unscramble(uint8_t key, uint8_t scrambled) {
    int masked = 0;
    // Reads each bit back from where Scramble put it: 8 under key 0 gives 1, and the mask restores
    // 0xB4.
    for (size_t bit = 0; bit < 8; ++bit) masked |= (scrambled >> kBitOrders[key & 3][bit] & 1) << bit;
    return static_cast<uint8_t>(masked ^ kMask);
}

uint8_t RandomByte() { return static_cast<uint8_t>(Random::Range(0, kByteValues)); }

}  // namespace

std::string Encrypt::EncryptString(std::string_view text) {
    if (text.empty()) return {};
    const uint8_t key = RandomByte();
    std::string bytes(1, static_cast<char>(key));
    for (const char c : ToValidUtf8(text)) bytes += static_cast<char>(Scramble(key, static_cast<uint8_t>(c)));
    return bytes;
}

std::string Encrypt::DecryptString(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string text;
    for (const char c : bytes.substr(1))
        text += static_cast<char>(Unscramble(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(c)));
    // A lone key byte leaves the text empty, which passes as valid.
    if (IsValidUtf8(text)) return text;
    FWDebugUtil::LogError("DecryptString Error {0}.", "the text is not UTF-8");
    return {};
}

void Encrypt::TestDecrypt() {
    for (int round = 0; round < kSelfTestRounds; ++round) {
        const uint8_t key = RandomByte();
        const uint8_t value = RandomByte();
        if (Unscramble(key, Scramble(key, value)) != value)
            FWDebugUtil::LogError("DecryptString Error.{0},{1}", int{key}, value ^ kMask);
    }
}

}  // namespace veldrane::Orlin
