/*
 * Records changes to a slot as flags and reports them to its Lua module in the late update, so
 * several changes in one frame give one call.
 */
#include "ui/scroll/ScrollSurface.h"

#include "luahost/LuaToAddonMgr.h"

namespace veldrane {
namespace {

const RegisteredType<ScrollSurface> kScrollSurfaceType;
const RegisteredType<InternalSurface> kInternalSurfaceType;

}  // namespace

void ScrollSurface::Describe(Type<ScrollSurface>& type) {
    type.Base<LuaToVariables>().Field("index", &ScrollSurface::index);
}

void ScrollSurface::SetGid(int item) { changed = std::exchange(index, item) != item; }

void ScrollSurface::SetIsNearest(bool nearest) {
    if (std::exchange(mIsNearest, nearest) != nearest) nearestChanged = true;
}

void ScrollSurface::OnCreate() {
    Init();
    CallOnLoadFunction();
}

void ScrollSurface::OnLateUpdate() {
    // The flag is cleared before the call, so a handler that sets it again is called again later.
    if (std::exchange(changed, false)) CallModule(LuaToAddonMgr::m_ref_OnScrollChanged);
    // A slot that has stopped being nearest by now loses its notice.
    if (std::exchange(nearestChanged, false) && mIsNearest) CallModule(LuaToAddonMgr::m_ref_OnScrollNearest);
}

void InternalSurface::Describe(Type<InternalSurface>& type) { type.Base<LuaToVariables>(); }

void InternalSurface::OnCreate() {
    Init();
    CallOnLoadFunction();
}

}  // namespace veldrane
