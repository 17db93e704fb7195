#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "luaapi/constants/LuaToVarnok.h"
#include "luaapi/frames/LuaToWdgt.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/scroll/LuaToScroll.h"
#include "luaapi/tween/LuaToGameObjectTween.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    using namespace Wdgt::ToLua;
    // clang-format off
    return {
        LuaToWdgt::Register,
        LuaToGameObject::Register,
        LuaToGameObjectTween::Register,
        GameMod::LuaToVarnok::Register,
        LuaToFrame::Register,
        LuaToFontString::Register,
        LuaToSlider::Register,
        LuaToTexture::Register,
        LuaToInputField::Register,
        LuaToDragDropItem::Register,
        LuaToCheckButton::Register,
        LuaToScroll::Register,
        LuaToWdgtLazyTexture::Register,
        LuaToHttpTexture::Register,
        LocalSave::Register,
    };
    // clang-format on
}

}  // namespace veldrane
