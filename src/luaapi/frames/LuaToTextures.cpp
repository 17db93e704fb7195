#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "platform/render/Atlas.h"
#include "platform/widgets/SpriteWidget.h"
#include "ui/textures/WdgtHttpTexture.h"
#include "ui/textures/WdgtLazyTexture.h"
#include "ui/textures/WdgtShaderMgr.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

constexpr std::string_view kGreyShader = "Unlit/GrayShader";
constexpr std::string_view kNormalShader = "Unlit/Transparent Colored";

void MakePixelPerfect(Widget& widget) {
    widget.SetAspectSource(AspectSource::Free);
    LuaToWidget::MakePixelPerfect(widget);
}

// ---- "TextureGraphic"

// A sprite of an unknown name draws nothing, so the script's author would otherwise never learn of the typing error.
void WarnOfMissingPicture(const SpriteWidget& sprite) {
    if (sprite.SpriteName().empty() || sprite.HasSprite()) return;
    const std::string where = GameGlobal::GetGameObjectPath(sprite.GetGameObject());
    if (const Atlas* atlas = sprite.GetAtlas()) {
        FWDebugUtil::LogWarning("TextureGraphic:SetTexture: the atlas {0} has no picture \"{1}\" for {2}",
                                atlas->Name(), sprite.SpriteName(), where);
    } else {
        FWDebugUtil::LogWarning("TextureGraphic:SetTexture: {0} has no atlas to show \"{1}\" from", where,
                                sprite.SpriteName());
    }
}

// Only the boolean true makes the sprite pixel-perfect.
int SetSprite(lua_State* L) {
    if (!CheckTypes<SpriteWidget>(1)) throw ScriptError("invalid arguments to method TextureGraphic:SetTexture");
    SpriteWidget& sprite = Self<SpriteWidget>();
    sprite.SetSpriteName(Get<std::string_view>(2));
    WarnOfMissingPicture(sprite);
    if (lua_type(L, 3) == LUA_TBOOLEAN && Get<bool>(3)) MakePixelPerfect(sprite);
    return 0;
}

// ---- "WdgtLazyTexture"

template <class... Arguments>
WdgtLazyTexture& LazyTexture(std::string_view method) {
    if (!MatchTypes<WdgtLazyTexture, Arguments...>(1)) InvalidArguments(method);
    return Self<WdgtLazyTexture>();
}

// Any true value makes the widget pixel-perfect.
int SetLazyTexture(lua_State*) {
    WdgtLazyTexture& widget = LazyTexture<std::string>("WdgtLazyTexture:SetTexture");
    widget.SetFileUri(Get<std::string_view>(2));
    if (Get<bool>(3)) MakePixelPerfect(widget);
    return 0;
}

int SetTextureColor(lua_State*) {
    LazyTexture<Color>("WdgtLazyTexture:SetTextureColor").SetColor(Get<Color>(2));
    return 0;
}

int SetFillAmount(lua_State*) {
    LazyTexture<float>("WdgtLazyTexture:SetFillAmount").SetFillAmount(Get<float>(2));
    return 0;
}

// Only this widget; GO_SetWdgtGrayscale takes the children too.
int SetGrayscale(lua_State*) {
    WdgtLazyTexture& widget = LazyTexture("WdgtLazyTexture:SetGrayscale");
    widget.SetShader(WdgtShaderMgr::Load(Get<bool>(2) ? kGreyShader : kNormalShader, false));
    return 0;
}

// ---- "WdgtHttpTexture"

int SetHttpTexture(lua_State*) {
    if (!MatchTypes<WdgtHttpTexture, std::string>(1)) InvalidArguments("WdgtHttpTexture:SetHttpTexture");
    WdgtHttpTexture& widget = Self<WdgtHttpTexture>();
    widget.SetHttpUri(Get<std::string_view>(2));
    if (Get<bool>(3)) MakePixelPerfect(widget);
    return 0;
}

}  // namespace

int LuaToTexture::SetDrawFlip(lua_State*) {
    constexpr int kLastFlip = static_cast<int>(Flip::Both);
    if (SpriteBase* sprite = Get<SpriteBase>(1))
        sprite->SetFlip(static_cast<Flip>(std::clamp(Get<int>(2), 0, kLastFlip)));
    return 0;
}

void LuaToTexture::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"SetTexture", SetSprite},
        {"SetVisible", LuaToWidget::SetVisible},
        {"SetPosition", LuaToGameObject::GO_SetPosition},
        {"GetPosition", LuaToGameObject::GO_GetPosition},
        {"SetDrawFlip", SetDrawFlip},
        {"SetBaseOnWidth", LuaToWidget::SetBaseOnWidth},
        {"SetBaseOnHeight", LuaToWidget::SetBaseOnHeight},
        {"Enable", LuaToGameObject::GO_WdgtClickEnable},
        {"Disable", LuaToGameObject::GO_WdgtClickDisable},
        Property("GO_index", LuaToGameObject::GetIndex, LuaToGameObject::SetIndex),
    };
    RegisterWidgetClass<SpriteWidget>("TextureGraphic", bindings, true);
}

void LuaToWdgtLazyTexture::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"SetTexture", SetLazyTexture},
        {"SetTextureColor", SetTextureColor},
        {"SetFillAmount", SetFillAmount},
        {"SetVisible", LuaToWidget::SetVisible},
        {"SetPosition", LuaToGameObject::GO_SetPosition},
        {"GetPosition", LuaToGameObject::GO_GetPosition},
        {"SetDrawFlip", LuaToTexture::SetDrawFlip},
        {"SetDrawDepth", LuaToWidget::SetWdgtDrawDepth},
        {"SetDrawAlpha", LuaToWidget::SetDrawAlpha},
        {"SetBaseOnWidth", LuaToWidget::SetBaseOnWidth},
        {"SetBaseOnHeight", LuaToWidget::SetBaseOnHeight},
        {"SetGrayscale", SetGrayscale},
        Property("GO_index", LuaToGameObject::GetIndex, LuaToGameObject::SetIndex),
    };
    RegisterWidgetClass<WdgtLazyTexture>("WdgtLazyTexture", bindings, true);
}

void LuaToHttpTexture::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"SetHttpTexture", SetHttpTexture},
        {"SetVisible", LuaToWidget::SetVisible},
        {"SetPosition", LuaToGameObject::GO_SetPosition},
        {"GetPosition", LuaToGameObject::GO_GetPosition},
        {"SetDrawDepth", LuaToWidget::SetWdgtDrawDepth},
        {"SetDrawAlpha", LuaToWidget::SetDrawAlpha},
        {"SetBaseOnWidth", LuaToWidget::SetBaseOnWidth},
        {"SetBaseOnHeight", LuaToWidget::SetBaseOnHeight},
    };
    RegisterWidgetClass<WdgtHttpTexture>("WdgtHttpTexture", bindings, true);
}

}  // namespace veldrane::Wdgt::ToLua
