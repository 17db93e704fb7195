/*
 * Keeps the scale of all enabled roots in step with the screen. Roots enter a shared list when
 * enabled and leave it when disabled. A task in the input stage compares the screen's size version
 * with the last one seen; on a change it refits the roots, then refreshes text, then runs the
 * resize callbacks.
 */
#include "platform/widgets/UiRoot.h"

#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/WidgetUpdater.h"

namespace veldrane {
namespace {

constexpr float kWorldUnitsPerScreen = 2;

const RegisteredType<UiRoot> kUiRootType;

std::vector<UiRoot*> gRoots;
int gSeenSizeVersion = 0;

}  // namespace

const FrameTask UiRoot::kFollowScreenSize(FrameStage::Input, &UiRoot::FollowScreenSize);

void UiRoot::Describe(Type<UiRoot>& type) {
    type.Base<Behaviour>().Field("width", &UiRoot::width).Field("height", &UiRoot::height);
}

int UiRoot::ActiveHeight() const {
    // The height at which `width` just fits: 720 on a screen of 1080 by 2400 gives 1600, which
    // wins over a `height` of 1280. The 1 below keeps FitScreen from dividing by zero.
    const float heightForWidth = static_cast<float>(width) * Screen::Height() / Screen::Width();
    return std::max({1, height, RoundToInt(heightForWidth)});
}

float UiRoot::PixelSizeAdjustment() const { return static_cast<float>(ActiveHeight()) / Screen::Height(); }

CallbackList& UiRoot::OnScreenResize() {
    // Never freed, because its entries may hold anything.
    static auto* const list = new CallbackList;
    return *list;
}

void UiRoot::OnCreate() { GetGameObject().GetOrAddComponent<Panel>(); }

void UiRoot::OnEnable() {
    if (gSeenSizeVersion == 0) gSeenSizeVersion = Screen::SizeVersion();
    gRoots.push_back(this);
    FitScreen();
}

void UiRoot::OnDisable() { std::erase(gRoots, this); }

void UiRoot::FollowScreenSize() {
    const int seen = std::exchange(gSeenSizeVersion, Screen::SizeVersion());
    if (seen == 0 || seen == gSeenSizeVersion) return;
    for (UiRoot* root : gRoots) root->FitScreen();
    WidgetUpdater::RefreshText();
    OnScreenResize().Invoke();
}

void UiRoot::FitScreen() { GetTransform().SetLocalScale(Vec3(kWorldUnitsPerScreen / ActiveHeight())); }

}  // namespace veldrane
