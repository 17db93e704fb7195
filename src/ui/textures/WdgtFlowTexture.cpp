/*
 * Animates a shader offset from the widget's render callback, so the light moves only on frames in
 * which the widget is rendered. OnCreate makes the material and gives it to the widget, and
 * UpdateMaterial then advances mUvAdd until the pass is over. A tween waits out the pause and
 * starts the next pass through PlayOnceAgain.
 */
#include "ui/textures/WdgtFlowTexture.h"

#include "platform/render/Material.h"
#include "platform/tween/Tweens.h"
#include "ui/textures/WdgtLazyTexture.h"
#include "ui/textures/WdgtShaderMgr.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtFlowTexture> kWdgtFlowTextureType;

// These must match the property names in the light sweep shader.
constexpr std::string_view kLightTexture = "_FlowLightTex";
constexpr std::string_view kLightOffset = "_FlowLightOffset";
constexpr std::string_view kLightIsOn = "_IsOpenFlowLight";

}  // namespace

void WdgtFlowTexture::Describe(Type<WdgtFlowTexture>& type) {
    type.Base<Behaviour>()
        .Field("mUvStart", &WdgtFlowTexture::mUvStart)
        .Field("mUvSpeed", &WdgtFlowTexture::mUvSpeed)
        .Field("mUvXMax", &WdgtFlowTexture::mUvXMax)
        .Field("mTimeInteval", &WdgtFlowTexture::mTimeInteval)
        .Method("PlayOnceAgain", &WdgtFlowTexture::PlayOnceAgain);
}

AssetRef<Material> WdgtFlowTexture::CreateMaterial() {
    Shader* shader = WdgtShaderMgr::Load(Shader::kLightSweep, false);
    if (!shader) return nullptr;
    AssetRef<Material> material = MakeAsset<Material>(shader);
    material->SetTexture(kLightTexture, gFLOWLIGHT.Get());
    return material;
}

void WdgtFlowTexture::OnCreate() {
    mCurMaterial = CreateMaterial();
    if (auto* widget = GetComponent<WdgtLazyTexture>()) {
        widget->AddRenderCallback(this, [this](Material& material) { UpdateMaterial(material); });
        widget->SetMaterial(mCurMaterial.Get());
    }
    PlayOnceAgain();
}

// Writes to the material it is handed, which need not be mCurMaterial.
void WdgtFlowTexture::UpdateMaterial(Material& material) {
    if (mIsPlaying) {
        mUvAdd += mUvSpeed;
        material.SetFloat(kLightOffset, mUvAdd + mUvStart);
        // The limit is compared without mUvStart, so the start shifts a pass but does not shorten
        // it. At 0.008 a frame, 0.5 is passed on the 63rd render, at 0.504.
        if (mUvAdd >= mUvXMax) {
            mIsPlaying = false;
            // Not a routine, which would end for good if the object were hidden during the pause.
            Tweens::NewSequence().SetTarget(*this).AppendInterval(mTimeInteval).OnComplete([this] { PlayOnceAgain(); });
        }
    }
    // Written on every render, so the light goes off in the same one that ends the pass.
    material.SetFloat(kLightIsOn, mIsPlaying ? 1 : 0);
}

void WdgtFlowTexture::PlayOnceAgain() {
    mIsPlaying = true;
    mUvAdd = 0;
}

void WdgtFlowTexture::RetryTexture() {
    auto* widget = GetComponent<WdgtLazyTexture>();
    if (!widget) return;
    if (!mCurMaterial) mCurMaterial = CreateMaterial();
    if (mCurMaterial) mCurMaterial->SetMainTexture(widget->MainTexture());
}

}  // namespace veldrane
