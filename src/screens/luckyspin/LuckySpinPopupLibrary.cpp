#include "luahost/LuaRgsHelper.h"
#include "screens/luckyspin/LuckySpinPopupHandler.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// Each takes the popup, or a component on it, and does nothing without the handler.
template <void (LuckySpinPopupHandler::*Action)()>
int OnPopup(lua_State*) {
    if (auto* popup = Get<LuckySpinPopupHandler>(1)) (popup->*Action)();
    return 0;
}

// (popup, secondChance): anything but a boolean is a first chance.
int ClickLuckySpinState(lua_State*) {
    if (auto* popup = Get<LuckySpinPopupHandler>(1)) {
        popup->SetLuckySpinState();
        popup->SetIsSecondChance(IsType<bool>(2) && Get<bool>(2));
    }
    return 0;
}

// (popup): the item id and the count of the prize that the round has drawn, before its wheel has landed, so that a
// script can save it together with the price; nothing before a round.
int GetForceReward(lua_State*) {
    const auto* popup = Get<LuckySpinPopupHandler>(1);
    if (!popup || popup->ForceReward() < 0) return 0;
    return Put(popup->ItemId(popup->ForceReward()), popup->ItemCount(popup->ForceReward()));
}

// (popup, segment): the item id and the count of a segment of the wheel, from 1 clockwise from the top, so that a
// script can mark what it shows; nothing for another segment.
int GetSegment(lua_State*) {
    const auto* popup = Get<LuckySpinPopupHandler>(1);
    const int number = IsType<int>(2) ? Get<int>(2) : 0;
    if (!popup || number < 1 || number > LuckySpinPopupHandler::MAX_COUNT) return 0;
    return Put(popup->ItemId(number - 1), popup->ItemCount(number - 1));
}

constexpr LuaBinding kLuckySpinPopup[] = {
    {"ClickEnterPopup", OnPopup<&LuckySpinPopupHandler::OnEnterPopup>},
    {"ClickStop", OnPopup<&LuckySpinPopupHandler::ClickStop>},
    {"ClickClaim", OnPopup<&LuckySpinPopupHandler::ClickClaim>},
    {"ClickClosePopup", OnPopup<&LuckySpinPopupHandler::ClickClosePopup>},
    {"ClickLuckySpinState", ClickLuckySpinState},
    {"SetSpinOneMore", OnPopup<&LuckySpinPopupHandler::SetSpinOneMore>},
    {"GetForceReward", GetForceReward},
    {"GetSegment", GetSegment},
};

}  // namespace

void LuckySpinPopupHandler::Register(lua_State*) { RegisterModule(libName, kLuckySpinPopup); }

}  // namespace veldrane
