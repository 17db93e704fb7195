#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "luaapi/constants/LuaToVarnok.h"
#include "luaapi/frames/LuaToWdgt.h"
#include "luaapi/frames/LuaToWidgets.h"

namespace veldrane {

std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    using namespace Wdgt::ToLua;
    return {
        LuaToWdgt::Register,         LuaToFrame::Register,       LuaToFontString::Register,
        LuaToSlider::Register,       LuaToTexture::Register,     LuaToInputField::Register,
        LuaToDragDropItem::Register, LuaToCheckButton::Register, LuaToWdgtLazyTexture::Register,
        LuaToHttpTexture::Register,  LocalSave::Register,
    };
}

}  // namespace veldrane
