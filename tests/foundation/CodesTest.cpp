/*
 * Pins the exact output of the ciphers, digests and random generator to fixed values, so that a
 * change of algorithm shows up even where encoding and decoding still agree with each other.
 */
#include "foundation/codes/Cipher.h"
#include "foundation/codes/Digests.h"
#include "foundation/codes/FixedRandom.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "support/Hex.h"

#include <gtest/gtest.h>

namespace veldrane {
namespace {

// A failure here means that the files on players' devices can no longer be read.
TEST(Cipher, StoredFilesStayReadable) {
    std::string data = test::FromHex("ea322c48edbadb");
    std::string key = "key";
    // Decoding rewrites both arguments in place: the data becomes plain text and the key moves on
    // to its next state.
    qv_csm::decode2(data, key);
    EXPECT_EQ(data, "bubbles");
    EXPECT_EQ(ToHex(key), "fa8fbb");
}

// One key serves three messages in a row, so they must be decoded in the order they were encoded.
// The empty message, the high byte and the run of zeros must all keep their length.
TEST(Cipher, ReadsBackAndKeepsBothKeysInStep) {
    for (const auto& [encode, decode] :
         {std::pair{&qv_csm::encode2, &qv_csm::decode2}, {&qv_csm::encode3, &qv_csm::decode3}}) {
        std::string writerKey = "a secret";
        std::string readerKey = writerKey;
        for (const std::string& plain : {std::string(), std::string("\xFF"), std::string(1000, '\0')}) {
            std::string data = plain;
            encode(data, writerKey);
            EXPECT_EQ(data.size(), plain.size());
            decode(data, readerKey);
            EXPECT_EQ(data, plain);
            EXPECT_EQ(readerKey, writerKey);
        }
        EXPECT_NE(writerKey, "a secret");
    }
}

TEST(Digests, MatchThePublishedVectors) {
    EXPECT_EQ(qv_md5::CalcMD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    qv_md5 steps;
    steps.md5_append("message ");
    steps.md5_append("digest");
    EXPECT_EQ(ToHex(steps.md5_finish()), "f96b697d7cb7938d525a2f31aaf161d0");

    EXPECT_EQ(ToHex(qv_challengeresponse_md5("Jefe").digest("what do ya want for nothing?")),
              "750c783e6ab0b503eaa86e310a5db738");
    // An 80-byte key exceeds MD5's 64-byte block, so HMAC hashes the key first.
    EXPECT_EQ(ToHex(qv_challengeresponse_md5(std::string(80, '\xAA'))
                        .digest("Test Using Larger Than Block-Size Key - Hash Key First")),
              "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");

    // Offset 1 and length 9 select "123456789". crc8 folds the four bytes of that CRC-32 together
    // by XOR, giving 0x20. A length of 0 gives 0 even at an offset past the end, while 1 + 3 runs
    // past three characters and throws.
    EXPECT_EQ(qv_crc::crc32("x123456789x", 1, 9), 0xCBF43926);
    EXPECT_EQ(qv_crc::crc8("123456789", 0, 9), 0xCB ^ 0xF4 ^ 0x39 ^ 0x26);
    EXPECT_EQ(qv_crc::crc32("1", 5, 0), 0u);
    EXPECT_THROW(qv_crc::crc32("123", 1, 3), ClientException);
}

TEST(FixedRandom, RepeatsFromItsSeed) {
    // These draws come before g_srand, so an earlier draw from the same generator would shift
    // them.
    EXPECT_EQ(qv_rand::g_rand(0, 32768), 16838);
    EXPECT_EQ(qv_rand::g_rand(10, 1000), 768);
    qv_rand::g_srand(1);
    EXPECT_EQ(qv_rand::g_rand2(100, 200), 125);
    EXPECT_EQ(qv_rand::g_seed(), 58598u);
    EXPECT_THROW(qv_rand::g_rand(0, 0), ClientException);
    EXPECT_THROW(qv_rand::g_rand(1.0f, 0.0f), ClientException);
}

}  // namespace
}  // namespace veldrane
