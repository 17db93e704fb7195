// One page of the level map: eight level nodes along a path picture. Each node shows the stars of its level and, as a
// small bubble on the node, the board element that the level introduces. The scripts lay pages out by level index.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>
#include <optional>

struct lua_State;

namespace veldrane {

class WdgtLazyTexture;

class BubbleLINE final : public Behaviour {
public:
    // Level nodes on a page; the three path layouts repeat every three pages.
    static constexpr int NUM = 8;
    static constexpr int kLayouts = 3;
    static constexpr std::string_view libName = "BubbleLINE";

    static void Describe(Type<BubbleLINE>& type);
    static void Register(lua_State* L);

    // The page that holds the level: its path picture and where its nodes stand. A script error for a negative index.
    void SetLinePosition(int index);
    // One to three stars lit on a node. Nodes run from 0 to 7; any other is a script error.
    void SetItemGainStar(int node, int stars);
    // The element that the level introduces, on the node. Unlike the page's index, this is the level's number, from 1.
    void SetItemSpecial(int node, int levelIndex);
    void SetComeSoon(bool show);
    // Null entries where the node template could not be had.
    const std::array<Ref<GameObject>, NUM>& GetRadioArray() const { return radio; }

    void OnCreate() override;

    Ref<GameObject> TexLine;
    Ref<GameObject> TexCloud;

private:
    static size_t CheckNode(int node);
    // Whether the node's star row, centred at `at` on the page, stays on the page and clear of the other nodes and of
    // the star rows placed before it.
    bool IsFree(size_t slot, Vec2 at) const;
    // Each row from `first` on that has a place above its node takes, in the order of the nodes, the first free one of
    // that place, below the node, to either side of that place, to either side of the one below, and beside the node;
    // where none is free, the place above as far as it stays on the page.
    void PlaceStarsFrom(size_t first);

    std::array<Ref<GameObject>, NUM> radio;
    std::array<Ref<GameObject>, NUM> mBubbles;
    std::array<Ref<GameObject>, NUM> mStars;
    // Where each node's stars go when nothing is in the way, once its element is known.
    std::array<std::optional<Vec3>, NUM> mStarsAbove;
    Ref<WdgtLazyTexture> mTexline;
    Ref<WdgtLazyTexture> mTexCloud;
};

}  // namespace veldrane
