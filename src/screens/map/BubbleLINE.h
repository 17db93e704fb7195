// One page of the level map: eight level nodes along a path picture. Each node shows the stars of its level and, as a
// small bubble on the node, the board element that the level introduces. The scripts lay pages out by level index.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>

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
    // The stars' place on a node: `above` it, unless another node of the page stands there.
    Vec3 StarsPlace(size_t slot, Vec3 above) const;

    std::array<Ref<GameObject>, NUM> radio;
    std::array<Ref<GameObject>, NUM> mBubbles;
    std::array<Ref<GameObject>, NUM> mStars;
    Ref<WdgtLazyTexture> mTexline;
    Ref<WdgtLazyTexture> mTexCloud;
};

}  // namespace veldrane
