#include "luaapi/frames/LuaToWdgt.h"

#include "luahost/frames/K2UI2DParent.h"
#include "platform/render/Camera.h"
#include "platform/widgets/controls/EventCamera.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

constexpr size_t kFrameStackRoom = 8;

const Camera* UiCamera() { return K2UI2DParent::WdgtCamera ? K2UI2DParent::WdgtCamera->GetCamera() : nullptr; }

int CreateFrame(lua_State* L) {
    luaL_argcheck(L, 2, "Usage: CreateFrame(\"name\", \"prefab\")");
    const std::string name = IsType<std::string>(1) ? Get<std::string>(1) : std::string();
    const ClientObject* object = LuaToAddonMgr::Weak::GetObject(2);
    if (!object || !object->Engine()) return PutNil();
    const GameObject* original = object->As<GameObject>();
    if (!original) Fail("a frame is made from a scene object, not from a {}", object->GetType().Name());

    // The frame's OnLoad has run by now, and may have destroyed it again.
    const Ref<LuaCSFrame> frame = K2UI2DParent::GetOrCreateFrame(name, original);
    if (!frame) return PutNil();
    PushModule(LuaToWdgt::libName);
    frame->PushSelf();
    if (!name.empty()) {
        lua_pushvalue(L, -1);
        RawSetField(L, -3, name);
    }
    lua_remove(L, -2);
    return 1;
}

int DestroyFrame(lua_State* L) {
    luaL_argcheck(L, 1, "Usage: DestroyFrame(\"frameName\")");
    if (IsType<std::string>(1)) K2UI2DParent::DestroyCSFrame(Get<std::string_view>(1));
    return 0;
}

int GetWdgtParent(lua_State*) { return Put(K2UI2DParent::ParentCanvas.Get()); }

int SendWdgtEvent(lua_State*) {
    K2UI2DParent::CallOnEvent(Get<std::string>(1));
    return 0;
}

int WorldToScreenPoint(lua_State*) {
    const Camera* camera = UiCamera();
    return camera ? Put(camera->WorldToScreenPoint(Get<Vec3>(1))) : 0;
}

int ScreenToWorldPoint(lua_State*) {
    const Camera* camera = UiCamera();
    return camera ? Put(camera->ScreenToWorldPoint(Get<Vec3>(1))) : 0;
}

int GetTouchPos(lua_State*) {
    const UiTouch* touch = EventCamera::CurrentTouch();
    return touch ? Put(touch->position) : 0;
}

int GetLastTouchPos(lua_State*) {
    const UiTouch* touch = EventCamera::CurrentTouch();
    return touch ? Put(touch->lastPosition) : 0;
}

}  // namespace

int LuaToWdgt::PushFrameStack(lua_State* L) {
    const std::optional<std::string_view> name = ToText(L, 1);
    if (name && !name->empty()) mFrameStack.emplace_back(*name);
    return 0;
}

int LuaToWdgt::PopFrameStack(lua_State*) {
    if (mFrameStack.empty()) return PutNil();
    const std::string name = std::move(mFrameStack.back());
    mFrameStack.pop_back();
    return Put(name);
}

void LuaToWdgt::Register(lua_State*) {
    mFrameStack.clear();
    mFrameStack.reserve(kFrameStackRoom);
    const LuaBinding bindings[] = {
        {"CreateFrame", CreateFrame},
        {"DestroyFrame", DestroyFrame},
        {"GetWdgtParent", GetWdgtParent},
        {"SendWdgtEvent", SendWdgtEvent},
        {"PushFrameStack", PushFrameStack},
        {"PopFrameStack", PopFrameStack},
        {"WorldToScreenPoint", WorldToScreenPoint},
        {"ScreenToWorldPoint", ScreenToWorldPoint},
        {"GetTouchPos", GetTouchPos},
        {"GetLastTouchPos", GetLastTouchPos},
        {"ScreenSnapshot", ScreenSnapshot},
    };
    RegisterModule(libName, bindings);
}

}  // namespace veldrane::Wdgt::ToLua
