// The snake, which turns a ring of shields around itself: a shield stops a plain shot and breaks, and broken ones
// grow back one at a time, the oldest break first.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"

#include <array>
#include <cstdint>

namespace veldrane {

class SnakeAIHandler final : public EntityAIHandler {
public:
    static constexpr int MAXSHIELDS = 8;

    struct Shield {
        Ref<SpriteWidget> mSprite;
        bool mIsAlive = true;
        // The tick, in milliseconds, at which it last broke or grew back.
        uint32_t mTick = 0;
        // Outward from the ring.
        Vec3 normal{0, 1, 0};
    };

    static void Describe(Type<SnakeAIHandler>& type);
    static SnakeAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void InitBoard() override { SetShieldCircle(); }
    void OnCreate() override;
    void OnUpdate() override;

    const Shield& GetShield(int index) const { return mShields.at(static_cast<size_t>(index)); }
    int ShieldCount() const { return COVER_ROUND; }

protected:
    void OnSetSpriteDepth(int depth) override;
    bool WasAttacked() override;
    void OnHitted() override;
    void OnDataExchange() override;

private:
    void SetShieldCircle();
    void Cast();
    void Break(Shield& shield);

    Ref<SpriteWidget> mEyeSprite;
    Ref<SpriteAnimation> mEyeCtrl;
    std::array<Shield, MAXSHIELDS> mShields;
    // How many of the shields are in use.
    int COVER_ROUND = 6;
    // The ring's turn, in degrees.
    float mShieldRotate = 0;
};

}  // namespace veldrane
