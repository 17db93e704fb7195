/*
 * Spawns reward shapes from the pool and flies them along a bowed path, each with a star trail
 * beside it. AnimationCoin builds the path once and hands it to both flights with the same speed,
 * which keeps coin and trail together. Both go through Fly, which keeps one tween per object under
 * the object's id. On arrival the coin is recycled at once, while the trail lingers until its
 * particles have had time to fade.
 */
#include "boardview/feedback/Fx_CoinRouteeHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

// Indexed by the `Shape` code, so the order must follow the enum.
constexpr std::array<std::string_view, 5> ShapeUri{"addons/pembas/CoinShape", "addons/pembas/RocketShape",
                                                   "addons/pembas/BombShape", "addons/pembas/RainbowShape",
                                                   "addons/pembas/JuiceCupShape"};

constexpr Vec3 kBow{0.05f, -0.05f, 0};
constexpr float kTrailLingerSeconds = 4;

// Completing, not killing, what is left of the object's last flight: somebody may be waiting for its arrival.
Tween Fly(GameObject& object, std::span<const Vec3> path, float speed, bool isSpeedBased) {
    const std::string id = TwxExtension::IdOf(object);
    // This has to come before the placing below, because completing a flight moves the object to
    // that flight's end.
    Tweens::Complete(id);
    Transform& transform = object.GetTransform();
    transform.SetPosition(path.front());
    transform.SetLocalScale(Vec3(1));
    return Tweens::Path(transform, path, speed).SetSpeedBased(isSpeedBased).SetEase(Ease::InSine).SetId(id);
}

}  // namespace

GameObject* Fx_CoinRouteeHandler::CreateShape(GameObject* parent, int shape) {
    if (shape == Coin) return PrefabPoolExtensions::SpawnGameObject(parent, "addons/pembas/BubbleGold");
    return CreateCoin(parent, shape);
}

GameObject* Fx_CoinRouteeHandler::CreateCoin(GameObject* parent, int shape) {
    return PrefabPoolExtensions::SpawnGameObject(parent, At(ShapeUri, shape));
}

GameObject* Fx_CoinRouteeHandler::CreateStarFlow(GameObject* parent) {
    return PrefabPoolExtensions::SpawnGameObject(parent, "addons/pembas/StarFlow");
}

std::array<Vec3, 3> Fx_CoinRouteeHandler::BowedPath(const Vec3& from, const Vec3& to) {
    // From (0, 0, 0) to (1, 1, 0) the middle point is (0.5, 0.5, 0) plus the bow, which gives
    // (0.55, 0.45, 0).
    return {from, (from + to) / 2.0f + kBow, to};
}

void Fx_CoinRouteeHandler::AnimationCoin(GameObject* parent, int shape, Vec3 from, Vec3 to, float pathSpeed,
                                         int bubbleType, std::function<void(int)> callback) {
    GameObject* coin = CreateCoin(parent, shape);
    // Without a coin there is no trail either.
    if (!coin) return;
    const auto path = BowedPath(from, to);
    Fly(*coin, path, pathSpeed, true).OnComplete([use = SpawnTicket(coin), bubbleType, callback = std::move(callback)] {
        // The coin goes back first, so the callback runs when this flight no longer needs it.
        use.Recycle();
        if (callback) callback(bubbleType);
    });
    AnimationStarFlow(path, pathSpeed, true);
}

void Fx_CoinRouteeHandler::AnimationStarFlow(std::span<const Vec3> path, float Speed, bool IsSpeedBased) {
    // Fly reads the first point of the path, so an empty path must stop here.
    GameObject* trail = path.empty() ? nullptr : CreateStarFlow(nullptr);
    if (!trail) return;
    Fly(*trail, path, Speed, IsSpeedBased).OnComplete([use = SpawnTicket(trail)] {
        auto* flow = use ? use.Get()->GetComponent<FlowParticleHandler>() : nullptr;
        // A template without the handler has nothing to linger for and goes back on arrival.
        if (!flow) return use.Recycle();
        flow->SetLoop(false);
        flow->DeadToGreenRecycle(kTrailLingerSeconds);
    });
    if (auto* flow = trail->GetComponent<FlowParticleHandler>()) {
        // The trail has to emit for the whole flight, however long the path is, so looping is
        // switched on before it plays.
        flow->SetLoop(true);
        flow->Play();
    }
}

}  // namespace veldrane
