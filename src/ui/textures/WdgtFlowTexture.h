// A band of light that sweeps over the WdgtLazyTexture of its object, again and again with a pause in between.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Material;
class Texture;

class WdgtFlowTexture final : public Behaviour {
public:
    static void Describe(Type<WdgtFlowTexture>& type);

    // The shape of the light, for materials made from now on. Without one the shader draws a plain band.
    static inline AssetRef<Texture> gFLOWLIGHT;

    // None when the shader is missing.
    static AssetRef<Material> CreateMaterial();
    // Moves the light on; called each time the widget is rendered.
    void UpdateMaterial(Material& material);
    void PlayOnceAgain();
    // Hands the widget's present picture to the material.
    void RetryTexture();

    void OnCreate() override;

    // Offsets are fractions of the picture's width, and the speed is the offset of one rendered frame.
    float mUvStart = 0;
    float mUvSpeed = 0.008f;
    float mUvXMax = 0.5f;
    // Seconds between two passes.
    float mTimeInteval = 3;

private:
    AssetRef<Material> mCurMaterial;
    float mUvAdd = 0;
    bool mIsPlaying = false;
};

}  // namespace veldrane
