// A tinted texture over the whole screen and over everything that cameras draw, even when there is no camera.
#pragma once

#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class OverlayImage final : public Behaviour {
public:
    static void Describe(Type<OverlayImage>& type);

    // Those that are active and enabled, in the order they were switched on.
    static std::span<OverlayImage* const> All();

    void OnEnable() override;
    void OnDisable() override;

    // None is plain white.
    AssetRef<Texture> texture;
    Color color;
};

}  // namespace veldrane
