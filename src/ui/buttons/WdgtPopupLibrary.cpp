/*
 * Gives scripts the two calls of the popup library, each of which finds the popup from its first
 * argument and does nothing when there is none.
 */
#include "luahost/LuaRgsHelper.h"
#include "ui/buttons/WdgtPopupAnimation.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// (object [, callback [, sound id]])
int ShowPopup(lua_State*) {
    if (auto* popup = Get<WdgtPopupAnimation>(1)) {
        // A script may leave out both: the callback then becomes an empty function and the sound
        // kDefaultSound.
        popup->ShowPopup(MakeDelegateV<>(Get<std::optional<LuaFunction>>(2).value_or(LuaFunction())),
                         Get<std::optional<int>>(3).value_or(WdgtPopupAnimation::kDefaultSound));
    }
    return 0;
}

// (object, trigger)
int PopupState(lua_State*) {
    if (auto* popup = Get<WdgtPopupAnimation>(1)) popup->PopupAnimatorState(Get<std::string_view>(2));
    return 0;
}

constexpr LuaBinding kWdgtPopup[] = {
    {"ShowPopup", ShowPopup},
    {"PopupState", PopupState},
};

}  // namespace

void WdgtPopupAnimation::Register(lua_State*) { RegisterModule(libName, kWdgtPopup); }

}  // namespace veldrane
