/*
 * Checks that DecryptString undoes EncryptString for ASCII, NUL and multi-byte characters, under
 * all four values of the first byte's low two bits.
 */
#include "app/saves/Encrypt.h"
#include "support/Engine.h"

#include <set>

namespace veldrane::test {
namespace {

using namespace std::string_literals;

TEST(Encrypt, EveryKeyClassRoundTripsEveryCharacter) {
    std::string text;
    for (int c = 1; c < 0x80; ++c) text += static_cast<char>(c);
    text += "\0é漢字🎈"s;
    std::set<int> keyClasses;
    // The key class can change between calls, so the same text is encrypted repeatedly until all
    // four have turned up.
    for (int round = 0; round < 64; ++round) {
        const std::string bytes = Orlin::Encrypt::EncryptString(text);
        ASSERT_EQ(bytes.size(), text.size() + 1);
        keyClasses.insert(bytes[0] & 3);
        EXPECT_EQ(Orlin::Encrypt::DecryptString(bytes), text);
    }
    EXPECT_EQ(keyClasses.size(), 4u);
    EXPECT_EQ(Orlin::Encrypt::EncryptString(""), "");
    EXPECT_EQ(Orlin::Encrypt::DecryptString("\x01"), "");
}

}  // namespace
}  // namespace veldrane::test
