// The trail behind a flying shot. The game has no template for one, so shots fly without.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class TrailRenderer;

class TailParticleHandler final : public Behaviour {
public:
    static void Describe(Type<TailParticleHandler>& type);
    static TailParticleHandler* Create(GameObject* /*parent*/) { return nullptr; }

    void Clear();

private:
    Ref<TrailRenderer> tr;
};

}  // namespace veldrane
