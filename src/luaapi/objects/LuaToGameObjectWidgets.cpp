/*
 * Implements the widget calls of LuaToGameObject: measuring and docking content, greying textures,
 * setting a panel's alpha and switching clicks. Docking and measuring share ContentWidth, which
 * takes the width from the relative bounds. The click calls hand over to LuaToInteractable.
 */
#include "luaapi/objects/InteractableComponent.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/WidgetTools.h"
#include "ui/textures/WdgtLazyTexture.h"
#include "ui/textures/WdgtShaderMgr.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// The order matters: GO_SetWdgtGrayscale takes entry 0 for grey and entry 1 for the normal look.
constexpr std::array<std::string_view, 2> kGrayscaleShaders = {"Unlit/GrayShader", "Unlit/Transparent Colored"};

float ContentWidth(const Transform& transform) { return WidgetTools::RelativeBounds(transform).Size().x; }

}  // namespace

int LuaToGameObject::GO_GetWdgtLeftPad(lua_State*) {
    const Transform* const transform = GetTransform(1);
    // A missing transform counts as a width of 0 and does not raise.
    return Put(transform ? ContentWidth(*transform) : 0.0f);
}

int LuaToGameObject::GO_SetWdgtDocking(lua_State*) {
    Transform& transform = SelfTransform();
    const float x = Get<float>(2);
    const Transform* const parent = transform.Parent();
    if (!parent) Fail("{} has no parent to dock in", transform.GetGameObject().Name());
    // With x 10, own 40 and outer 100, the new x is 10 - 50 + 30 = -10. While own is no wider than
    // outer this equals x - own / 2. An own width of 160 also gives -10.
    const float own = ContentWidth(transform);
    const float outer = ContentWidth(*parent);
    // Starts from the current position so that y and z are kept.
    Vec3 position = transform.LocalPosition();
    // The absolute difference, so content wider than its parent is placed as if it were narrower by as much.
    position.x = x - outer / 2 + std::abs(outer - own) / 2;
    transform.SetLocalPosition(position);
    return 0;
}

int LuaToGameObject::GO_SetWdgtGrayscale(lua_State*) {
    GameObject& object = SelfObject();
    const bool grey = Get<bool>(2);
    std::vector<Ref<WdgtLazyTexture>> textures;
    object.GetComponentsInChildren(textures);
    // Loaded once, before the loop, and shared by the textures found.
    Shader* const shader = WdgtShaderMgr::Load(kGrayscaleShaders[grey ? 0 : 1], false);
    for (const Ref<WdgtLazyTexture>& texture : textures) {
        if (!texture) continue;
        texture->SetShader(shader);
        texture->MarkAsChanged();
    }
    return 0;
}

int LuaToGameObject::GO_SetWdgtDrawAlpha(lua_State*) {
    const GameObject* const object = GetGameObject(1);
    const float alpha = Get<float>(2);
    // Without an object or a Panel on it the call does nothing.
    if (auto* panel = object ? object->GetComponent<Panel>() : nullptr) panel->SetAlpha(alpha);
    return 0;
}

int LuaToGameObject::GO_WdgtClickEnable(lua_State*) {
    LuaToInteractable::Enable(SelfObject());
    return 0;
}

int LuaToGameObject::GO_WdgtClickDisable(lua_State*) {
    LuaToInteractable::Disable(SelfObject());
    return 0;
}

}  // namespace veldrane
