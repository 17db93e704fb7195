// A way of drawing, known by name. All of them are built into the engine; an asset {"type": "Shader", "program": name}
// stands for the built-in one of that name.
#pragma once

#include "platform/scene/Asset.h"

namespace veldrane {

enum class ShaderKind : uint8_t {
    Plain,
    // Adds its light to what lies behind. It batches with Plain.
    Additive,
    // The vertex colour, with the texture's alpha.
    Text,
    // Texture and vertex colours come multiplied by their alpha.
    Premultiplied,
    Gray,
    Bright,
    // Alpha times that of the texture "_Mask".
    Masked,
    // Each channel of the texture is a picture; the vertex colour's strongest channel picks one.
    Packed,
    // A band of light at "_FlowLightOffset" while "_IsOpenFlowLight" is set, shaped by "_FlowLightTex" if there is one.
    LightSweep,
};

class Shader final : public Asset {
public:
    static constexpr std::string_view kPlain = "Unlit/Transparent Colored";
    static constexpr std::string_view kText = "Unlit/Text";
    static constexpr std::string_view kGray = "Unlit/GrayShader";
    static constexpr std::string_view kAdditive = "Unlit/Additive";
    static constexpr std::string_view kLightSweep = "Unlit/EffectFlowLight";

    static void Describe(Type<Shader>& type);

    // Null for an unknown name. It stays loaded for the whole run. The names of clipped variants ("Hidden/" in front,
    // " 1" to " 3" or " (TextureClip)" behind) are known too, but drawing needs none of them: every shader clips as
    // its DrawItem says.
    static Shader* Find(std::string_view name);

    ShaderKind Kind() const { return mKind; }
    bool IsSupported() const { return true; }

    void OnLoaded() override;

private:
    std::string mProgram;
    ShaderKind mKind = ShaderKind::Plain;
};

}  // namespace veldrane
