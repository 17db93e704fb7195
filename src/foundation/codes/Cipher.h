// The cipher of the account and purchase files: a keyed substitution of nibbles that keeps the length. It hides them
// from a casual look and is no real cryptography. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veldrane {

class qv_csm {
public:
    using Table = std::array<uint8_t, 256>;
    using Nibbles = std::vector<uint8_t>;

    // Two or three rounds, in place. Each also replaces the key with its successor, the same one on both sides, so give
    // every file a fresh copy of the key. Nothing changes when either is empty.
    static void encode2(std::string& data, std::string& key) { Encode(data, key, 2); }
    static void decode2(std::string& data, std::string& key) { Decode(data, key, 2); }
    static void encode3(std::string& data, std::string& key) { Encode(data, key, 3); }
    static void decode3(std::string& data, std::string& key) { Decode(data, key, 3); }

    // Back to the built-in tables.
    static void resetMapping();
    // A permutation and its inverse.
    static void setMapping(const Table& e, const Table& d);

    // The high nibble comes first.
    static constexpr std::pair<uint8_t, uint8_t> bit8to4(uint8_t n) { return {n >> 4, n & 15}; }
    static constexpr uint8_t bit4to8(uint8_t hi, uint8_t lo) { return static_cast<uint8_t>(hi * 16 + lo); }
    static Nibbles bit8_to_bit4array(std::string_view bytes);
    static std::string bit4_to_bit8array(const Nibbles& nibbles);

private:
    static void Encode(std::string& data, std::string& key, int rounds);
    static void Decode(std::string& data, std::string& key, int rounds);
};

}  // namespace veldrane
