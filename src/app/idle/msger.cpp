#include "app/idle/msger.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/core/Unicode.h"

#include <algorithm>

namespace veldrane {
namespace {

constexpr int kNibbleBits = 4;
constexpr uint8_t kLowNibble = 0x0F;
constexpr int kClidxKeyBytes = 8;

// Both ends of a connection must use the same tables: never change these numbers.
constexpr uint8_t kRotation = 3;
constexpr uint8_t kMultiplier = 101;
constexpr uint8_t kOffset = 59;
constexpr uint8_t kMask = 0xA5;

constexpr std::array<uint8_t, 256> MakeSubstitution() {
    std::array<uint8_t, 256> table{};
    for (int x = 0; x < 256; ++x) {
        const auto rotated = static_cast<uint8_t>(x << kRotation | x >> (8 - kRotation));
        table[static_cast<size_t>(x)] = static_cast<uint8_t>((rotated * kMultiplier + kOffset) ^ kMask);
    }
    return table;
}

constexpr std::array<uint8_t, 256> Invert(const std::array<uint8_t, 256>& table) {
    std::array<uint8_t, 256> inverse{};
    for (size_t x = 0; x < table.size(); ++x) inverse[table[x]] = static_cast<uint8_t>(x);
    return inverse;
}

// The range [offset, offset + length) of a span of `size`, or a throw.
void CheckRange(int offset, int length, size_t size, std::string_view what) {
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > size)
        Fail("{} {}..{} is outside the {} bytes", what, offset, int64_t{offset} + length, size);
}

void CheckKey(std::span<const uint8_t> key) {
    if (key.empty()) Fail("the cipher needs a key");
}

uint8_t Pair(uint8_t high, uint8_t low) { return static_cast<uint8_t>(high << kNibbleBits | low); }

// One substitution step on the nibbles at `high` and `low` with the key pair at `at`.
void EncodeStep(std::span<uint8_t> src, size_t high, size_t low, std::span<const uint8_t> key, size_t at) {
    const uint8_t v = msger::m_e[Pair(src[high] ^ key[at], src[low] ^ key[at + 1])];
    src[high] = v >> kNibbleBits;
    src[low] = v & kLowNibble;
}

void DecodeStep(std::span<uint8_t> src, size_t high, size_t low, std::span<const uint8_t> key, size_t at) {
    const uint8_t v = msger::m_d[Pair(src[high], src[low])];
    src[high] = key[at] ^ (v >> kNibbleBits);
    src[low] = key[at + 1] ^ (v & kLowNibble);
}

std::string AsAscii(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += byte < 0x80 ? static_cast<char>(byte) : '?';
    return text;
}

}  // namespace

const std::array<uint8_t, 256> msger::m_e = MakeSubstitution();
const std::array<uint8_t, 256> msger::m_d = Invert(MakeSubstitution());

void msger::WriteInt(int offset, uint32_t value, std::span<uint8_t> bytes) {
    CheckRange(offset, 4, bytes.size(), "WriteInt");
    const auto at = static_cast<size_t>(offset);
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void msger::WriteShort(int offset, uint32_t value, std::span<uint8_t> bytes) {
    CheckRange(offset, 2, bytes.size(), "WriteShort");
    const auto at = static_cast<size_t>(offset);
    for (size_t i = 0; i < 2; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void msger::WriteByte(int offset, uint32_t value, std::span<uint8_t> bytes) {
    CheckRange(offset, 1, bytes.size(), "WriteByte");
    bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
}

void msger::WriteBytes(std::span<const uint8_t> source, int offset, std::span<uint8_t> target) {
    CheckRange(offset, static_cast<int>(source.size()), target.size(), "WriteBytes");
    std::ranges::copy(source, target.begin() + offset);
}

uint32_t msger::GetTime() {
    const auto sinceEpoch = Clock::UtcNow().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
}

msger::Bytes msger::bit8_to_bit4array_with_idx(std::span<const uint8_t> bytes, int idx, int len) {
    CheckRange(idx, len, bytes.size(), "bit8_to_bit4array");
    Bytes nibbles;
    nibbles.reserve(2 * static_cast<size_t>(len));
    for (const uint8_t byte : bytes.subspan(static_cast<size_t>(idx), static_cast<size_t>(len))) {
        nibbles.push_back(byte >> kNibbleBits);
        nibbles.push_back(byte & kLowNibble);
    }
    return nibbles;
}

msger::Bytes msger::bit8_to_bit4array(std::span<const uint8_t> bytes) {
    return bit8_to_bit4array_with_idx(bytes, 0, static_cast<int>(bytes.size()));
}

void msger::bit4_to_bit8array_nonew(std::span<const uint8_t> nibbles, std::span<uint8_t> result, int idx) {
    CheckRange(idx, static_cast<int>(nibbles.size() / 2), result.size(), "bit4_to_bit8array");
    for (size_t i = 0; i + 1 < nibbles.size(); i += 2)
        result[static_cast<size_t>(idx) + i / 2] = Pair(nibbles[i] & kLowNibble, nibbles[i + 1] & kLowNibble);
}

msger::Bytes msger::bit4_to_bit8array(std::span<const uint8_t> nibbles) {
    Bytes bytes(nibbles.size() / 2);
    bit4_to_bit8array_nonew(nibbles, bytes, 0);
    return bytes;
}

void msger::_4bit_encode(std::span<uint8_t> src, std::span<const uint8_t> key) {
    if (src.empty()) return;
    CheckKey(key);
    const size_t n = src.size();
    const size_t k = key.size() - key.size() % 2;
    if (k == 0) Fail("the cipher's key needs a whole byte");
    for (size_t i = 0; i + 1 < n; ++i) EncodeStep(src, i, i + 1, key, (2 * i) % k);
    EncodeStep(src, n - 1, 0, key, (2 * (n - 1)) % k);
}

void msger::_4bit_decode(std::span<uint8_t> src, std::span<const uint8_t> key) {
    if (src.empty()) return;
    CheckKey(key);
    const size_t n = src.size();
    const size_t k = key.size() - key.size() % 2;
    if (k == 0) Fail("the cipher's key needs a whole byte");
    DecodeStep(src, n - 1, 0, key, (2 * (n - 1)) % k);
    for (size_t i = n - 1; i-- > 0;) DecodeStep(src, i, i + 1, key, (2 * i) % k);
}

void msger::encode2_with_idx(std::span<uint8_t> dat, int idx, int len, std::span<uint8_t> key, int kidx, int klen,
                             bool change_key) {
    Bytes d = bit8_to_bit4array_with_idx(dat, idx, len);
    Bytes kn = bit8_to_bit4array_with_idx(key, kidx, klen);
    if (d.empty()) return;
    _4bit_encode(d, kn);
    _4bit_encode(d, kn);
    if (change_key) {
        _4bit_encode(kn, d);
        // From byte 0, whatever the key's offset.
        bit4_to_bit8array_nonew(kn, key, 0);
    }
    bit4_to_bit8array_nonew(d, dat, idx);
}

void msger::decode2_with_idx(std::span<uint8_t> dat, int idx, int len, std::span<uint8_t> key, int kidx, int klen,
                             bool change_key) {
    Bytes d = bit8_to_bit4array_with_idx(dat, idx, len);
    const Bytes kn = bit8_to_bit4array_with_idx(key, kidx, klen);
    if (d.empty()) return;
    CheckKey(kn);
    if (change_key) {
        Bytes next = kn;
        _4bit_encode(next, d);
        bit4_to_bit8array_nonew(next, key, 0);
    }
    _4bit_decode(d, kn);
    _4bit_decode(d, kn);
    bit4_to_bit8array_nonew(d, dat, idx);
}

void msger::encode2(std::span<uint8_t> dat, std::span<uint8_t> key, bool change_key) {
    encode2_with_idx(dat, 0, static_cast<int>(dat.size()), key, 0, static_cast<int>(key.size()), change_key);
}

void msger::decode2(std::span<uint8_t> dat, std::span<uint8_t> key, bool change_key) {
    decode2_with_idx(dat, 0, static_cast<int>(dat.size()), key, 0, static_cast<int>(key.size()), change_key);
}

void msger::encode2_easy(std::span<uint8_t> dat, int idx, int len) {
    std::array<uint8_t, 256> key = m_d;
    encode2_with_idx(dat, idx, len, key, 0, static_cast<int>(key.size()), false);
}

void msger::decode2_easy(std::span<uint8_t> dat, int idx, int len) {
    std::array<uint8_t, 256> key = m_d;
    decode2_with_idx(dat, idx, len, key, 0, static_cast<int>(key.size()), false);
}

void msger::encode2_with_clidx(std::span<uint8_t> dat, int idx, int len, int clidx) {
    std::array<uint8_t, 256> key = m_d;
    CheckRange(clidx, kClidxKeyBytes, key.size(), "clidx key");
    encode2_with_idx(dat, idx, len, key, clidx, kClidxKeyBytes, false);
}

void msger::Test(std::string_view dat, std::string_view) {
    Bytes bytes(dat.begin(), dat.end());
    std::array<uint8_t, 256> cipherKey = m_d;
    FWDebugUtil::Log("before en:{0}", AsAscii(bytes));
    encode2(bytes, cipherKey, false);
    FWDebugUtil::Log("after en:{0}", AsAscii(bytes));
    decode2(bytes, cipherKey, false);
    FWDebugUtil::Log("after de:{0}", AsAscii(bytes));
    FWDebugUtil::Log("str:{0}",
                     ToValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace veldrane
