#include "luaapi/frames/LuaToWidgets.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/frames/LuaCSFrame.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

// The frame of self, after the count and the types have been checked.
template <class... Arguments>
LuaCSFrame& Frame(std::string_view method) {
    if (!CheckTypes<LuaCSFrame, Arguments...>(1)) InvalidArguments(method);
    return Self<LuaCSFrame>();
}

int RegisterEvent(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: RegisterEvent(\"event\")");
    if (!MatchTypes<LuaCSFrame, std::string>(1)) InvalidArguments("Frame:RegisterEvent");
    K2UI2DParent::BindEventAndFrame(Get<std::string_view>(2), Self<LuaCSFrame>());
    return 0;
}

int UnregisterEvent(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: UnregisterEvent(\"event\")");
    K2UI2DParent::RemoveEventAndFrame(Get<std::string_view>(2), Frame<std::string>("Frame:UnregisterEvent"));
    return 0;
}

int GetFrameStrata(lua_State*) {
    return Put(static_cast<WdgtFrameStrata>(Frame("Frame:GetFrameStrata").GetFrameStrata()));
}

int SetFrameStrata(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetFrameStrata(\"Strata\")");
    LuaCSFrame& frame = Frame<std::string>("Frame:SetFrameStrata");
    frame.SetFrameStrata(static_cast<int>(Get<WdgtFrameStrata>(2)));
    return 0;
}

int SetFrameLevel(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: SetFrameLevel(\"frameLevel\")");
    Frame<int>("Frame:SetFrameLevel").SetFrameLevel(Get<int>(2));
    return 0;
}

int GetFrameLevel(lua_State*) { return Put(Frame("Frame:GetFrameLevel").GetFrameLevel()); }

int Hide(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: Hide()");
    Frame("Frame:Hide").BringToBack();
    return 0;
}

int Show(lua_State*) {
    LuaCSFrame& frame = Frame("Frame:Show");
    frame.BringToFront(IsArg(2) ? Get<float>(2) : 0);
    return 0;
}

int IsShown(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: IsShown()");
    return Put(!Frame("Frame:IsShown").BACKGROUND());
}

constexpr LuaBinding kFrame[] = {
    {"RegisterEvent", RegisterEvent},
    {"UnregisterEvent", UnregisterEvent},
    {"GetName", LuaToWidget::GetName},
    {"GetFrameStrata", GetFrameStrata},
    {"SetFrameStrata", SetFrameStrata},
    {"SetFrameLevel", SetFrameLevel},
    {"GetFrameLevel", GetFrameLevel},
    {"Hide", Hide},
    {"Show", Show},
    {"IsShown", IsShown},
};

}  // namespace

void LuaToFrame::Register(lua_State*) { RegisterWidgetClass<LuaCSFrame>("LuaCSFrame", kFrame); }

}  // namespace veldrane::Wdgt::ToLua
