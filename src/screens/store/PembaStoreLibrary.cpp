/*
 * Offers the store list to Lua as a module: rows are found by offer id in the shared map, while
 * the two layout functions act on the handler passed in.
 */
#include "luahost/LuaRgsHelper.h"
#include "screens/store/BubbleStoreHandler.h"
#include "screens/store/BubbleStoreItem.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// (offer id): the row's object, or nil.
int GetStoreItem(lua_State*) {
    BubbleStoreItem* row = BubbleStoreHandler::GetStoreItem(Get<int>(1));
    return row ? Put(row->GetGameObject()) : PutNil();
}

// (list): nothing without the handler.
template <void (BubbleStoreHandler::*Show)()>
int ShowList(lua_State*) {
    // The method is a template argument, so each instantiation is a plain function that fits the
    // binding table.
    if (auto* list = Get<BubbleStoreHandler>(1)) (list->*Show)();
    return 0;
}

constexpr LuaBinding kPembaStore[] = {
    {"GetStoreItem", GetStoreItem},
    {"ShowMore", ShowList<&BubbleStoreHandler::ShowMore>},
    {"ShowLess", ShowList<&BubbleStoreHandler::ShowLess>},
};

}  // namespace

void BubbleStoreHandler::Register(lua_State*) { RegisterModule(libName, kPembaStore); }

}  // namespace veldrane
