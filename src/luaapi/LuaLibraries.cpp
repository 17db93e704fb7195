/*
 * Gathers the registration functions of the script libraries from across the program into one
 * list, and calls none of them itself. A library becomes part of the list by having its header
 * included here and its Register function named below.
 */
#include "luaapi/LuaLibraries.h"

#include "app/saves/LocalSave.h"
#include "config/lua/LuaToMB.h"
#include "luaapi/constants/LuaToVarnok.h"
#include "luaapi/frames/LuaToWdgt.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "luaapi/scroll/LuaToScroll.h"
#include "luaapi/services/LuaToHttpRequest.h"
#include "luaapi/tween/LuaToGameObjectTween.h"
#include "luahost/libraries/LuaToCString.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/level/BubbleGlobal.h"
#include "screens/luckyspin/LuckySpinPopupHandler.h"
#include "screens/map/BallAnimationHandler.h"
#include "screens/map/BlockFlowHandler.h"
#include "screens/map/BubbleLINE.h"
#include "screens/store/BubbleStoreHandler.h"
#include "services/NumUnit.h"
#include "tools/editor/BubbleCreatorScene.h"
#include "ui/buttons/WdgtPopupAnimation.h"

namespace veldrane {

// Builds a new vector on each call. The order of the entries is the order of registration, so
// moving one changes which tables exist when a later library registers; LuaToVarnok, for one,
// copes with either order because it makes its parent table when that is missing. The using
// directive covers the widget classes such as LuaToSlider, while the others are named from
// veldrane or with their own namespace.
std::vector<LuaToAddonMgr::Library> LuaLibraries() {
    using namespace Wdgt::ToLua;
    // clang-format off
    return {
        LuaToWdgt::Register,
        LuaToGameObject::Register,
        LuaToGameObjectTween::Register,
        GameMod::LuaToHttpRequest::Register,
        GameMod::LuaToVarnok::Register,
        GameMod::LuaToGameFunc::Register,
        LuaToCString::Register,
        LuaToMB::Register,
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
        numunit::Register,
        WdgtPopupAnimation::Register,
        BubbleCreatorScene::Register,
        BubbleGlobal::Register,
        BubblePuzzle::Register,
        BlockFlowHandler::Register,
        BubbleLINE::Register,
        BubbleStoreHandler::Register,
        BallAnimationHandler::Register,
        LuckySpinPopupHandler::Register,
        LocalSave::Register,
    };
    // clang-format on
}

}  // namespace veldrane
