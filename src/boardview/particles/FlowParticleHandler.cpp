/*
 * Drives all particle systems under one object together and returns that object to the pool after
 * a delay. OnCreate collects the systems, and SetLoop, Play and Stop then act on that list. PlayAt
 * and DeadToGreenRecycle share one timer per object, so the latest request decides when it goes
 * back.
 */
#include "boardview/particles/FlowParticleHandler.h"

#include "boardview/ViewTools.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<FlowParticleHandler> kFlowParticleHandlerType;

void RecycleLater(GameObject& object, float seconds) {
    // The suffix keeps this timer apart from a flight that runs under the object's plain id, so
    // ending one leaves the other alone.
    const std::string id = TwxExtension::IdOf(object) + "Flow";
    Tweens::Kill(id);
    Tweens::NewSequence().SetId(id).AppendInterval(seconds).OnComplete([use = SpawnTicket(object)] { use.Recycle(); });
}

}  // namespace

void FlowParticleHandler::Describe(Type<FlowParticleHandler>& type) { type.Base<Behaviour>(); }

GameObject* FlowParticleHandler::PlayAt(std::string_view file, const Vec3& position, float secs) {
    GameObject* object = SpawnAt(file, position);
    if (!object) return nullptr;
    // "addons/pembas/PS_GetFruitBox" gives the name "PS_GetFruitBox". Without a slash, `rfind`
    // returns `npos`, which wraps to 0 when 1 is added, and the whole string is used.
    object->SetName(std::string(file.substr(file.rfind('/') + 1)));
    if (auto* flow = object->GetComponent<FlowParticleHandler>()) flow->Play();
    RecycleLater(*object, secs);
    return object;
}

void FlowParticleHandler::OnCreate() {
    GetGameObject().GetComponentsInChildren(array, true);
    // The first system speaks for all of them until SetLoop makes them agree.
    mIsLoop = !array.empty() && array.front()->loop;
}

void FlowParticleHandler::SetLoop(bool isLoop) {
    for (const Ref<ParticleSystem>& system : array) {
        system->Clear();
        system->loop = isLoop;
    }
    mIsLoop = isLoop;
}

void FlowParticleHandler::Play() {
    for (const Ref<ParticleSystem>& system : array) system->Play();
}

void FlowParticleHandler::Stop() {
    for (const Ref<ParticleSystem>& system : array) system->Stop();
}

void FlowParticleHandler::DeadToGreenRecycle(float secs) { RecycleLater(GetGameObject(), secs); }

void FlowParticleHandler::Dead() {
    // A flight still under way must not go on moving the object once it is in the pool.
    Tweens::Kill(TwxExtension::IdOf(GetGameObject()));
    PrefabPoolExtensions::GreenRecycle(GetGameObject());
}

}  // namespace veldrane
