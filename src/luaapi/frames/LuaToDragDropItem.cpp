#include "luaapi/events/LuaToScriptObject.h"
#include "luaapi/frames/LuaToWidgets.h"
#include "luaapi/objects/LuaToGameObject.h"
#include "ui/buttons/WdgtJellyButton.h"
#include "ui/dragdrop/DragDropItem.h"

namespace veldrane::Wdgt::ToLua {
namespace {

using namespace LuaRgsHelper;

DragDropItem& Item(std::string_view method) {
    DragDropItem* item = Get<DragDropItem>(1);
    if (!item) InvalidArguments(method);
    return *item;
}

int RecycleStation(lua_State*) {
    Item("DragDropItem.RecycleStation").RecycleStation();
    return 0;
}

int SnapToStation(lua_State*) {
    DragDropItem& item = Item("DragDropItem.SnapToStation");
    const Vec3 position = Get<Vec3>(2);
    item.SnapToStation(position, IsArg(3) && Get<bool>(3));
    return 0;
}

int GetInteractable(lua_State*) {
    const DragDropItem* item = Get<DragDropItem>(1);
    return item ? Put(item->interactable()) : PutNil();
}

// The button that shows the item's state follows it.
int SetInteractable(lua_State*) {
    const GameObject* object = GetGameObject(1);
    DragDropItem* item = object ? object->GetComponent<DragDropItem>() : nullptr;
    if (!item) return 0;
    const bool interactable = Get<bool>(kPropertyValue);
    item->SetInteractable(interactable);
    if (WdgtJellyButton* button = object->GetComponent<WdgtJellyButton>()) button->SetInteractable(interactable);
    return 0;
}

int GetStayWhenRelease(lua_State*) { return Put(Item("DragDropItem.backWhenRelease").StayWhenRelease); }

int SetStayWhenRelease(lua_State*) {
    Item("DragDropItem.backWhenRelease").StayWhenRelease = Get<bool>(kPropertyValue);
    return 0;
}

int GetStayDragFree(lua_State*) { return Put(Item("DragDropItem.StayDragFree").StayDragFree); }

int SetStayDragFree(lua_State*) {
    Item("DragDropItem.StayDragFree").StayDragFree = Get<bool>(kPropertyValue);
    return 0;
}

int GetStaying(lua_State*) { return Put(Item("DragDropItem.Staying").Staying()); }

}  // namespace

void LuaToDragDropItem::Register(lua_State*) {
    const LuaBinding bindings[] = {
        {"SetScript", LuaToScriptObject::SetScript},
        {"GetScript", LuaToScriptObject::GetScript},
        {"RecycleStation", RecycleStation},
        {"SnapToStation", SnapToStation},
        Property("interactable", GetInteractable, SetInteractable),
        Property("StayWhenRelease", GetStayWhenRelease, SetStayWhenRelease),
        Property("Staying", GetStaying, nullptr),
        Property("StayDragFree", GetStayDragFree, SetStayDragFree),
        Property("GO_index", LuaToGameObject::GetIndex, LuaToGameObject::SetIndex),
        Property("GO_depth", LuaToGameObject::GetDepth, LuaToGameObject::SetDepth),
    };
    RegisterWidgetClass<DragDropItem>("DragDropItem", bindings, true);
}

}  // namespace veldrane::Wdgt::ToLua
