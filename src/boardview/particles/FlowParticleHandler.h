// One switch for all the particle systems of a template, with a delayed return to the pool.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class ParticleSystem;

class FlowParticleHandler final : public Behaviour {
public:
    static void Describe(Type<FlowParticleHandler>& type);
    // Spawns the template at the scene's root and plays it. It returns itself after that many seconds. Null when the
    // pool has none.
    static GameObject* PlayAt(std::string_view file, const Vec3& position, float secs);

    bool IsLoop() const { return mIsLoop; }
    // Also clears the particles.
    void SetLoop(bool isLoop);
    void Play();
    void Stop();
    // The particles play on until then. A later call replaces an earlier one.
    void DeadToGreenRecycle(float secs);
    // Back to the pool now.
    void Dead();

    void OnCreate() override;

private:
    std::vector<Ref<ParticleSystem>> array;
    bool mIsLoop = false;
};

}  // namespace veldrane
