// The row of portraits of the kinds of creature on the board, on a screen of the puzzle. The screen lays it out.
#pragma once

#include "platform/scene/Behaviour.h"

#include <array>

namespace veldrane {

class SpriteWidget;

class BossAIFaceHandler final : public Behaviour {
public:
    static constexpr int MAX_NUM = 3;
    static constexpr std::array<Vec3, 1> FacePosition1{{{0, 20, 0}}};
    static constexpr std::array<Vec3, 2> FacePosition2{{{-90, 20, 0}, {90, 20, 0}}};
    static constexpr std::array<Vec3, 3> FacePosition3{{{-134, 20, 0}, {0, 20, 0}, {134, 20, 0}}};

    static void Describe(Type<BossAIFaceHandler>& type);

    // One portrait for each kind on the board, in the order in which they first appear; at most three.
    void BossAIArrange();

    void OnCreate() override;

private:
    std::array<Ref<SpriteWidget>, MAX_NUM> mBossAIFace;
};

}  // namespace veldrane
