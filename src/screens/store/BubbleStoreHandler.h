// The list of the store screen, on the object that also carries its scroll list. At its start it builds one row for
// each offer of the store table and shows the short list; the scripts switch between the short and the full list, and
// find rows by offer id to wire their buttons.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>
#include <unordered_map>

struct lua_State;

namespace veldrane {

class BubbleStoreItem;
class K7UIScrollObjects;

class BubbleStoreHandler final : public Behaviour {
public:
    static constexpr int FreeADS = 11000;
    static constexpr int NoADS = 11006;
    static constexpr int HeadFill = 91000;
    static constexpr int ButtonFill = 92000;
    static constexpr std::array<int, 5> PackIDArray{11007, 11008, 11009, 11010, 11011};
    static constexpr std::array<int, 5> GoldIDArray{11001, 11002, 11003, 11004, 11005};
    // The offers of the short list between the head and the button.
    static constexpr std::array<int, 4> GoodIDArray{11000, 11009, 11001, 11004};
    static constexpr std::string_view libName = "PembaStore";

    static void Describe(Type<BubbleStoreHandler>& type);
    static void Register(lua_State* L);

    // The row of the list that started last; null when there is none or it is gone.
    static BubbleStoreItem* GetStoreItem(int id);

    // Rows stand at (0, y, 0), y counting down from 0; a missing row takes no room. Nothing before the rows are built.
    void ShowLess();
    void ShowMore();

    void OnCreate() override;
    void OnStart() override;

private:
    Routine CoBuildList();
    // Names the row, scales it to one, fills it and files it under `id` unless that id has a row already.
    void AddRow(BubbleStoreItem* row, int id, std::string name);
    static BubbleStoreItem* Row(int id);
    // Brings the scroll list back to its base, within the view.
    void FinishLayout();

    // Shared by every list: the rows of the one that started last. Weak, since the rows die with their screen.
    static std::unordered_map<int, Ref<BubbleStoreItem>>& mItemsDic();

    Ref<K7UIScrollObjects> mTarget;
};

}  // namespace veldrane
