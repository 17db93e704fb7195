// A goods icon that rises to a fixed spot, rests there and sinks back, for as long as it is enabled.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class GameGoodsHandler final : public Behaviour {
public:
    // In the parent's space, wherever the icon starts.
    static constexpr Vec3 endPosition{0, 100, 0};

    static void Describe(Type<GameGoodsHandler>& type);

    // Starts the loop from the origin, adding the component when it is missing.
    static void Do(GameObject& target);
    void ResetOriginal();

    void OnCreate() override;
    void OnEnable() override { Do(GetGameObject()); }
    void OnDisable() override { ResetOriginal(); }

private:
    void CoDoAnimate();

    std::optional<Vec3> originPosition;
};

}  // namespace veldrane
