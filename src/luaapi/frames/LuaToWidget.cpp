#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luahost/scene/K2UITools.h"
#include "platform/widgets/Widget.h"

namespace veldrane::Wdgt::ToLua {

using namespace LuaRgsHelper;

namespace {

// The picture's own size, then the given width or height, with the other side in proportion.
void SetBasedOn(std::string_view method, AspectSource source) {
    if (!CheckTypes<Widget>(1)) InvalidArguments(method);
    Widget& widget = Self<Widget>();
    const int size = Get<int>(2);
    LuaToWidget::MakePixelPerfect(widget);
    widget.SetAspectSource(source);
    source == AspectSource::Width ? widget.SetWidth(size) : widget.SetHeight(size);
}

}  // namespace

void LuaToWidget::MakePixelPerfect(Widget& widget) {
    RequireWholeReach(widget.GetTransform().LocalPosition(), widget.Name());
    widget.MakePixelPerfect();
}

void LuaToWidget::RequireWholeReach(const Vec3& point, std::string_view what) {
    // A billion units, so that an overshooting ease stays in range too.
    constexpr float kWholeReach = 1 << 30;
    if (!glm::all(glm::lessThan(glm::abs(point), Vec3(kWholeReach)))) {
        Fail("{} lies too far out to be placed on whole units", what);
    }
}

int LuaToWidget::GetName(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: GetName()");
    const GameObject* object = GetGameObject(1);
    if (!object) InvalidSelf("LuaToScriptObject:GetName");
    return Put(object->Name());
}

int LuaToWidget::SetVisible(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetVisible(bool)");
    RequireTypes<Component, bool>("Component:SetVisible");
    K2UITools::SetActive(GetGameObject(1), Get<bool>(2));
    return 0;
}

int LuaToWidget::SetDrawAlpha(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetDrawAlpha(bool)");
    RequireTypes<Widget>("Component:SetDrawAlpha");
    Self<Widget>().SetAlpha(Get<float>(2));
    return 0;
}

int LuaToWidget::SetWdgtDrawDepth(lua_State*) {
    if (Widget* widget = LuaToGameObject::GetSelfComponent<Widget>(3)) widget->SetDepth(Get<int>(2));
    return 0;
}

int LuaToWidget::SetBaseOnWidth(lua_State*) {
    SetBasedOn("Component:SetBaseOnWidth", AspectSource::Width);
    return 0;
}

int LuaToWidget::SetBaseOnHeight(lua_State*) {
    SetBasedOn("Component:SetBaseOnHeight", AspectSource::Height);
    return 0;
}

}  // namespace veldrane::Wdgt::ToLua
