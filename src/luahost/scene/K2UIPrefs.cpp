/*
 * Looks up descendants by name or path and hands back the object or one of its widgets. The lookup
 * from a wrapped parent tests for null and then uses the Transform one, and the text and sprite
 * finders build on it through FindComponent.
 */
#include "luahost/scene/K2UIPrefs.h"

#include "luahost/scene/K2UITools.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/text/Label.h"

namespace veldrane {

GameObject* K2UIPrefs::GO_FindCall(Transform& parent, std::string_view node) {
    const Transform* child = FindCall(parent, node);
    return child ? &child->GetGameObject() : nullptr;
}

GameObject* K2UIPrefs::GO_FindCall_X(Parent parent, std::string_view node) {
    return parent.object ? GO_FindCall(parent.object->GetTransform(), node) : nullptr;
}

Label* K2UIPrefs::FindCallText(Parent parent, std::string_view node) { return FindComponent<Label>(parent, node); }

SpriteWidget* K2UIPrefs::FindCallSprite(Parent parent, std::string_view node) {
    return FindComponent<SpriteWidget>(parent, node);
}

// Leaves the compatibility mode at its default of true, so showing a label whose children are all
// inactive activates those too.
void K2UIPrefs::SetLabelObvious(Label& label, bool visible) { K2UITools::SetActive(label.GetGameObject(), visible); }

void K2UIPrefs::SetSpriteObvious(SpriteWidget& sprite, bool visible) {
    K2UITools::SetActive(sprite.GetGameObject(), visible);
}

}  // namespace veldrane
