// Animates the renderer of its object through the cells of its material's texture sheet.
#pragma once

#include "boardview/particles/FrameSheet.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class Fx_ParticleKFAnimation final : public Behaviour {
public:
    static void Describe(Type<Fx_ParticleKFAnimation>& type);

    void OnCreate() override;
    void OnEnable() override { OnUpdate(); }
    void OnUpdate() override;

private:
    LoopType mLoopType = LoopType::Once;
    // Seconds between two frames.
    float mInterval = 0.5f;
    int mSpecifyFrame = 0;

    // None when its material is unfit.
    Ref<Renderer> mRenderer;
    FrameSheet mSheet;
};

}  // namespace veldrane
