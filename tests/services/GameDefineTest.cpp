/*
 * Loads a few well-formed and malformed define records and checks which numbers and arrays
 * GameDefine makes of them.
 */
#include "config/records/MBLoader.h"
#include "config/records/MBRecords.h"
#include "services/GameDefine.h"

#include <gmock/gmock.h>

namespace veldrane {
namespace {

using namespace testing;

TEST(GameDefine, ReadsItsValuesAfterTheLoadAndForgivesBadOnes) {
    for (const auto& [id, value] : {std::pair{1, "1*x*3"}, {2, ""}, {502, "12x"}, {529, " 2 "}, {530, "+25"}}) {
        mb_data_define::GetView().Add({{{id}}, value});
    }
    // Set to something other than 0, so that the 0 expected below must come from the load.
    GameDefine::CoinsInit = 5;
    // As the program sets it.
    Orlin::MBLoader::onStartUpLoaded = &GameDefine::OnGameStart;
    Orlin::MBLoader::PostLoad();
    EXPECT_EQ(GameDefine::CoinsInit, 0);
    EXPECT_EQ(GameDefine::radishSpin, 2000);
    EXPECT_EQ(GameDefine::attackSpin, 25);

    // A part that is no number becomes 0 and keeps its place. An empty value still counts as one
    // part, so it gives a single 0, while an id without a record gives an empty array.
    EXPECT_THAT(GameDefine::GetIntArray(1), ElementsAre(1, 0, 3));
    EXPECT_THAT(GameDefine::GetFloatArray(2), ElementsAre(0));
    EXPECT_THAT(GameDefine::GetStringArray(3), IsEmpty());
}

}  // namespace
}  // namespace veldrane
