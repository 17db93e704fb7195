/*
 * Shifts a frame's panels in depth as one group, while the order among them stays as the template
 * has it. Init saves each panel's depth, and a later change of strata or level rewrites the panels
 * from those saved values. GetStrata prefers an object that PutStrata has emptied and kept.
 */
#include "luahost/frames/FrameStrataInt.h"

#include "platform/widgets/Panel.h"

namespace veldrane {
namespace {

std::vector<std::unique_ptr<FrameStrataInt>> gCachedItems;

}  // namespace

void Describe(EnumType<WdgtFrameStrata>& type) {
    using enum WdgtFrameStrata;
    type.Value("BACKGROUND", BACKGROUND)
        .Value("LOW", LOW)
        .Value("MEDIUM", MEDIUM)
        .Value("HIGH", HIGH)
        .Value("DIALOG", DIALOG)
        .Value("FULLSCREEN", FULLSCREEN);
}

std::unique_ptr<FrameStrataInt> FrameStrataInt::GetStrata() {
    if (gCachedItems.empty()) return std::make_unique<FrameStrataInt>();
    std::unique_ptr<FrameStrataInt> strata = std::move(gCachedItems.back());
    gCachedItems.pop_back();
    return strata;
}

void FrameStrataInt::PutStrata(std::unique_ptr<FrameStrataInt> strata) {
    strata->Clear();
    gCachedItems.push_back(std::move(strata));
}

// Call it before strata or level have moved these panels: it would otherwise save the sums as
// template depths, and the next change would add both terms again.
void FrameStrataInt::Init(const GameObject& object) {
    arrayPanel.clear();
    SavedFrameLevel.clear();
    object.GetComponentsInChildren(arrayPanel, true);
    for (const Ref<Panel>& panel : arrayPanel) SavedFrameLevel.push_back(panel->Depth());
}

void FrameStrataInt::Clear() {
    arrayPanel.clear();
    SavedFrameLevel.clear();
    mFrameStrata = mFrameLevel = 0;
}

void FrameStrataInt::SetFrameStrata(int strata) {
    if (std::exchange(mFrameStrata, strata) != strata) Transition();
}

void FrameStrataInt::SetFrameLevel(int level) {
    if (std::exchange(mFrameLevel, level) != level) Transition();
}

void FrameStrataInt::Transition() const {
    // Scripts choose two of the terms, so their sum may not fit an int.
    const double base = static_cast<double>(mFrameStrata) + mFrameLevel;
    // The two lists share their index, so a destroyed panel is skipped but keeps its slot. Strata
    // 500, level 10 and a saved depth of 3 give 513.
    for (size_t i = 0; i < arrayPanel.size(); ++i) {
        if (Panel* panel = arrayPanel[i].Get()) panel->SetDepth(TruncateTo(base + SavedFrameLevel[i]));
    }
}

}  // namespace veldrane
