#include "luahost/frames/LuaCSFrame.h"

#include "luahost/LuaToAddonMgr.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/controls/EventCamera.h"

namespace veldrane {
namespace {

const RegisteredType<LuaCSFrame> kLuaCSFrameType;

constexpr int kHeightWithoutRoot = 640;

}  // namespace

void LuaCSFrame::Describe(Type<LuaCSFrame>& type) { type.Base<LuaToVariables>(); }

void LuaCSFrame::OnCreate() {
    Init();
    if (IsDestroyed()) return;
    mStrata = FrameStrataInt::GetStrata();
    mStrata->Init(GetGameObject());
    CallOnLoadFunction();
}

void LuaCSFrame::SetFrameStrata(int frameStrata) {
    if (mStrata) mStrata->SetFrameStrata(frameStrata);
}

void LuaCSFrame::SetFrameLevel(int depth) {
    if (mStrata) mStrata->SetFrameLevel(depth);
}

int LuaCSFrame::GetFrameStrata() const {
    return mStrata ? mStrata->frameStrata() : static_cast<int>(WdgtFrameStrata::BACKGROUND);
}

int LuaCSFrame::GetFrameLevel() const { return mStrata ? mStrata->frameLevel() : 0; }

void LuaCSFrame::BringToFront(float val) {
    BeDepthTweening(val);
    mDepthInBackground = false;
    FadeOutTime = kNeverFades;
}

void LuaCSFrame::BringToBack() {
    const Camera* camera = K2UI2DParent::WdgtCamera ? K2UI2DParent::WdgtCamera->GetCamera() : nullptr;
    if (!camera) Fail("there is no UI camera to hide the frame {} from", Name());
    BeDepthTweening(camera->farClipPlane + 1);
    mDepthInBackground = true;
    FadeOutTime = K2UI2DParent::CurTime();
}

void LuaCSFrame::BeDepthTweening(float val) {
    const UiRoot* root = K2UI2DParent::GetWdgtRoot();
    const int height = root ? root->ActiveHeight() : kHeightWithoutRoot;
    GetTransform().SetLocalPosition({0, 0, static_cast<float>(height) * val * 0.5f});
}

void LuaCSFrame::DOFadeInDestroy() {
    if (mStrata) FrameStrataInt::PutStrata(std::move(mStrata));
}

void LuaCSFrame::OnDestroy() {
    // First, so that the script's OnDestroy can neither find this frame again nor send it an event.
    K2UI2DParent::Forget(*this);
    LuaToVariables::OnDestroy();
    Unref();
}

void LuaCSFrame::TearDown() {
    LuaToVariables::TearDown();
    // A frame that was never active gets no OnDestroy, and one that did may have subscribed in it.
    K2UI2DParent::Forget(*this);
    DOFadeInDestroy();
}

// A newer frame of the same name may have taken the entry over.
void LuaCSFrame::Unref() const {
    if (!HasSelf()) return;
    lua_State* const L = LuaToAddonMgr::m_L;
    ReserveStack(L, LUA_MINSTACK);
    const LuaStackGuard guard(L);
    RawGetField(L, LUA_GLOBALSINDEX, kFrameTable);
    const int frames = lua_gettop(L);
    if (!lua_istable(L, frames)) return;
    RawGetField(L, frames, Name());
    PushSelf();
    if (!lua_rawequal(L, -1, -2)) return;
    lua_pushnil(L);
    RawSetField(L, frames, Name());
}

}  // namespace veldrane
