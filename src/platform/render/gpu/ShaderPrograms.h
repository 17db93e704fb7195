// The device's programs: one for each combination of shader and clipping that is drawn, compiled on first use, so that
// the common case pays for nothing but one texture read and one multiplication.
#pragma once

#include "platform/render/gpu/Frame.h"

namespace veldrane {

class ShaderPrograms {
public:
    enum TextureUnit { kMainUnit, kSecondUnit, kClipMaskUnit };
    enum Attribute { kPosition, kUv, kColor };

    // Makes the batch's program current and gives it the batch's numbers.
    void Use(const BatchState& state);

private:
    struct Variant {
        ShaderKind kind;
        size_t clipCount;
        bool hasSecondTexture;
        bool hasClipMask;
        bool straightAlpha;

        auto operator<=>(const Variant&) const = default;
    };
    struct Program {
        unsigned handle;
        int clipRows;
        int clipSharpness;
        int sweepOffset;
    };

    static Program Build(const Variant& variant);

    std::map<Variant, Program> mPrograms;
    unsigned mCurrent = 0;
};

}  // namespace veldrane
