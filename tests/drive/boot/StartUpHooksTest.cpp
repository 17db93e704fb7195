// The real client, booted as the scenario runner boots it. Every hook through which a lower layer reaches a higher one
// must be set by the time the first scene has loaded: an empty one is a line forgotten at start-up, which would fail
// without a word in the game.
#include "drive/runner/Driver.h"
#include "platform/core/Hook.h"

#include <gmock/gmock.h>

namespace veldrane::test {
namespace {

using testing::IsEmpty;
using testing::IsSupersetOf;

TEST(StartUpHooks, NoneIsEmptyOnceTheFirstSceneHasLoaded) {
    Driver driver(LaunchOptions{}, 1);
    driver.Boot();

    EXPECT_THAT(HookSlot::Unset(), IsEmpty());
    // The two that start-up once forgot, lest the list itself lose them.
    EXPECT_THAT(HookSlot::All(), IsSupersetOf({"K2UI2DParent::onPortraitAdapted", "AssetBundleUri::callActivity"}));
}

}  // namespace
}  // namespace veldrane::test
