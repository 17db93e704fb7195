/*
 * Checks which player names can be generated from small tables, by drawing many and comparing the
 * set of distinct results. The short and the long names read different tables, so each test starts
 * its own content first.
 */
#include "platform/core/Time.h"
#include "support/Engine.h"
#include "support/TestContent.h"
#include "ui/names/TidyAutoNamed.h"

#include <set>

namespace veldrane::test {
namespace {

using testing::UnorderedElementsAre;

// Moves the clock on by 1 ms before each draw; the set drops repeats and order.
std::set<std::string> ManyNames(std::string (*generate)(bool), bool isBoy) {
    std::set<std::string> names;
    for (int i = 0; i < 400; ++i) {
        Clock::Advance(std::chrono::milliseconds(1));
        names.insert(generate(isBoy));
    }
    return names;
}

TEST(PlayerNamesTest, ShortNamesComeFromTheirRowsEmptyCellsIncluded) {
    TestContent().Raw("mb/en/player_name", "a\tb\nTom\tBob\nAnn\tEve\n7\n").Start();
    EXPECT_THAT(ManyNames(&TidyAutoNamed::Get1, true), UnorderedElementsAre("Tom.7", "Tom.", "Bob.7", "Bob."));
    EXPECT_THAT(ManyNames(&TidyAutoNamed::Get1, false), UnorderedElementsAre("Ann.7", "Ann.", "Eve.7", "Eve."));
    EXPECT_THROW(TidyAutoNamed::Get(false), ClientException);
}

TEST(PlayerNamesTest, LongNamesFollowFourPatterns) {
    // Each cell holds its own row number below the title, so a name spells out the rows it was
    // built from: "012" joins rows 0, 1 and 2.
    TestContent().Raw("en/player_name", "title\n0\n1\n2\n3\n4\n5\n6\n").Start();
    EXPECT_THAT(ManyNames(&TidyAutoNamed::Get, true), UnorderedElementsAre("02", "03", "012", "022"));
    EXPECT_THAT(ManyNames(&TidyAutoNamed::Get, false), UnorderedElementsAre("05", "06", "045", "055"));
}

TEST(PlayerNamesTest, WithoutATableNamesAreEmpty) {
    TestContent().Start();
    EXPECT_TRUE(TidyAutoNamed::IsNull());
    EXPECT_EQ(TidyAutoNamed::Get1(true), "");
}

}  // namespace
}  // namespace veldrane::test
