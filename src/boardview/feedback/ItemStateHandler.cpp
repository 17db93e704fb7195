/*
 * Turns the state of a booster into the set of badges shown on its button. SetData decides every
 * badge on each call, so no badge of an earlier state stays on. OnCreate fills in the locked look,
 * but only when no state has arrived yet.
 */
#include "boardview/feedback/ItemStateHandler.h"

#include "boardview/bubble/BubbleSprite.h"
#include "foundation/GCOptimize.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/text/Label.h"

namespace veldrane {
namespace {

const RegisteredType<ItemStateHandler> kItemStateHandlerType;

}  // namespace

void ItemStateHandler::Describe(Type<ItemStateHandler>& type) { type.Base<Behaviour>(); }

void ItemStateHandler::OnCreate() {
    // Without this test, a state set before creation would be overwritten by the locked look.
    if (mHasData) return;
    SetCountText({});
    SetData(false, false, false, 0, 0);
}

void ItemStateHandler::SetData(bool /*isActive*/, bool isUnlock, bool isUnlimit, int itemType, int itemCount) {
    const bool isFree = isUnlock && isUnlimit;
    const bool isCounted = isUnlock && !isUnlimit;
    // Unlocked and not unlimited with a count of 3 shows "COUNT" alone; a count of 0 or less shows
    // "ADD" alone. A locked button shows "LOCK" alone, whatever the other arguments say.
    const std::pair<std::string_view, bool> parts[] = {
        {"LOCK", !isUnlock},
        {"UNLIMIT", isFree},
        {"POP/GLOW", isFree},
        {"COUNT", isCounted && itemCount > 0},
        {"ADD", isCounted && itemCount <= 0},
    };
    for (const auto& [path, isShown] : parts) {
        if (GameObject* part = K2UIPrefs::GO_FindCall_X(GetGameObject(), path)) part->SetActive(isShown);
    }
    // In the other states the label keeps its old text, which is hidden with its badge.
    if (isCounted && itemCount > 0) SetCountText(GCOptimize::X_IntToString(itemCount));
    if (auto* picture = GetComponent<SpriteWidget>())
        picture->SetSpriteName(isUnlock ? BubbleSprite::GetUri(itemType) : "");
    mHasData = true;
}

void ItemStateHandler::SetCountText(std::string_view text) const {
    const GameObject* count = K2UIPrefs::GO_FindCall_X(GetGameObject(), "COUNT");
    if (Label* label = count ? count->GetComponentInChildren<Label>(true) : nullptr) label->SetText(text);
}

}  // namespace veldrane
