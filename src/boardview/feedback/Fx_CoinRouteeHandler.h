// The flight of a reward to its counter, with a trail of stars. Positions are in world space.
#pragma once

#include "platform/scene/GameObject.h"

namespace veldrane {

class Fx_CoinRouteeHandler {
public:
    // Any other shape code throws.
    enum Shape : int { Coin, Rocket, Bomb, Rainbow, JuiceCup };

    // For `Coin`, CreateShape gives the gold bubble and CreateCoin the bare coin. Null when the pool has none.
    static GameObject* CreateShape(GameObject* parent, int shape);
    static GameObject* CreateCoin(GameObject* parent, int shape);
    static GameObject* CreateStarFlow(GameObject* parent);

    // The callback gets `bubbleType` on arrival, and is not called when the shape cannot be spawned.
    static void AnimationCoin(GameObject* parent, int shape, Vec3 from, Vec3 to, float pathSpeed, int bubbleType,
                              std::function<void(int)> callback);
    // `Speed` is in units per second when speed-based, and else the duration.
    static void AnimationStarFlow(std::span<const Vec3> path, float Speed, bool IsSpeedBased);
    // The three points of a reward's flight, bowed a little to one side.
    static std::array<Vec3, 3> BowedPath(const Vec3& from, const Vec3& to);
};

}  // namespace veldrane
