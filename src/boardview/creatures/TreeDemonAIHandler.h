// The tree demon, which grabs the bubbles around it with up to eight hands and is hurt when a grabbed bubble pops.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

#include <array>

namespace veldrane {

class WdgtLazyTexture;

class TreeDemonAIHandler final : public EntityAIHandler {
public:
    static constexpr int MAX_GRABS = 8;

    struct TreeAIGrab {
        int mIndex = 0;
        // What the hand holds.
        Ref<BubbleWidget> mGrab;
        // Pivoted at the tree, so that its width is its reach.
        Ref<WdgtLazyTexture> mSprite;
    };

    static void Describe(Type<TreeDemonAIHandler>& type);
    static TreeDemonAIHandler* Create(GameObject* parent);

    // Turns the pupil after the player's aim, a unit vector.
    void SetEyePosition(const Vec3& direction);

    void SpellCast() override;
    void OnMatchHitted(BubbleWidget& bubble) override;
    void OnCreate() override;

    const TreeAIGrab& GetGrab(int index) const { return mTreeGrabs.at(static_cast<size_t>(index)); }
    int HeldCount() const;

protected:
    void OnSetSpriteDepth(int depth) override;
    bool WasAttacked() override;
    void OnHitted() override;
    void OnDeadEffect() override;
    void OnDead() override;
    void OnDataExchange() override;

private:
    void Cast();
    Routine CoTreeAnimation();
    // Pushes the bubbles around it away and back.
    void BounceExpo();
    void Reach(TreeAIGrab& hand, const BubbleWidget& bubble);
    void LetGo(TreeAIGrab& hand);

    std::array<TreeAIGrab, MAX_GRABS> mTreeGrabs;
    // The eye and its pupil.
    Ref<WdgtLazyTexture> mEye;
    Ref<WdgtLazyTexture> mEye2;
    // Only while the pop of a grabbed bubble is applied.
    bool mCanBeHitted = false;
    // The most hands that hold at once.
    int GRABS_ROUND = 6;
};

}  // namespace veldrane
