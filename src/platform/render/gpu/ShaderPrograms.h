// The device's programs: one for each combination of shader and clipping that is drawn, compiled on first use, so that
// the common case pays for nothing but one texture read and one multiplication. Those that every screen draws can be
// built ahead, in time that a frame would otherwise spend waiting, and drawn once there, unseen: a driver may make its
// own code for a program only at its first draw, a call that nothing divides.
#pragma once

#include "platform/render/gpu/Frame.h"

#include <chrono>
#include <functional>

namespace veldrane {

class ShaderPrograms {
public:
    enum TextureUnit { kMainUnit, kSecondUnit, kClipMaskUnit };
    enum Attribute { kPosition, kUv, kColor };

    using Clock = std::chrono::steady_clock;

    // Makes the batch's program current and gives it the batch's numbers.
    void Use(const BatchState& state);
    // Builds those of the programs that every screen draws which are not built yet, one after another, starting each
    // only while the shortest time that one took still fits before `until`. Each is left current for `drawUnseen`,
    // whose time counts as its building's.
    void BuildAhead(Clock::time_point until, const std::function<void(const BatchState&)>& drawUnseen);
    size_t BuiltCount() const { return mPrograms.size(); }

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
    const Program& Find(const Variant& variant);

    std::map<Variant, Program> mPrograms;
    unsigned mCurrent = 0;
    // The shortest time that building a program ahead and drawing it has taken, guessed before the first: the software
    // renderer takes 5 to 10 ms for its code of a clipped program. The first of a process may also pay for the driver's
    // own start, up to twice as long, which says nothing of the next.
    Clock::duration mShortestBuild = std::chrono::milliseconds(8);
};

}  // namespace veldrane
