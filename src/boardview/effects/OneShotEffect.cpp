/*
 * Holds the coroutine that the one-shot effects share: it shows the particles, gives them back,
 * rests and recycles the effect.
 */
#include "boardview/effects/OneShotEffect.h"

#include "foundation/CoroutineTool.h"

namespace veldrane {
namespace {

const RegisteredType<OneShotEffect> kOneShotEffectType;

}  // namespace

void OneShotEffect::Describe(Type<OneShotEffect>& type) { type.Base<Behaviour>(); }

void OneShotEffect::Run(std::string_view label, GameObject* particles, Timing timing) {
    CoroutineToolX::X_StartBoostCoroutine(*this, label, CoRun(PoolLoan(particles), timing));
}

Routine OneShotEffect::CoRun(PoolLoan particles, Timing timing) {
    // Without particles the shown time is skipped, so {0.6, 0.8} ends after 0.8 s and not 1.4 s.
    if (particles.Get()) co_yield WaitForSeconds{timing.shownSeconds};
    particles.GiveBack();
    co_yield WaitForSeconds{timing.restSeconds};
    Recycle();
}

}  // namespace veldrane
