/*
 * Puts GLSL programs together from two fixed sources and a header of defines, and keeps each in a
 * map under the variant that the defines describe. `Use` derives the variant from a batch, has
 * `Find` look it up or build it, makes it current and then sends the batch's uniforms.
 * `BuildAhead` goes the same way with made-up batches, so a later frame finds those programs
 * ready. `mCurrent` mirrors the context's current program, so a program made current elsewhere
 * would go unnoticed here.
 */
#include "platform/render/gpu/ShaderPrograms.h"

#include <GLES3/gl3.h>

namespace veldrane {
namespace {

// Neither source has a `#version` line, because `Build` puts its header in front and that line
// must come first. Each clip is two rows of an affine transform, which take a position to the
// clip's own coordinates, where the inside runs from -1 to 1 both ways.
constexpr std::string_view kVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
out vec2 uv;
out vec4 tint;
#if CLIPS > 0
uniform vec3 clipRows[2 * CLIPS];
out vec2 inClip[CLIPS];
#endif

void main() {
    gl_Position = vec4(position, 0.0, 1.0);
    uv = vertexUv;
    tint = vertexColor;
#if CLIPS > 0
    vec3 point = vec3(position, 1.0);
    for (int i = 0; i < CLIPS; ++i) inClip[i] = vec2(dot(clipRows[2 * i], point), dot(clipRows[2 * i + 1], point));
#endif
}
)";

// Texels, tints and results are all multiplied by their alpha.
constexpr std::string_view kFragmentSource = R"(
uniform sampler2D mainTexture;
uniform sampler2D secondTexture;
uniform sampler2D clipMask;
uniform float sweepOffset;
in vec2 uv;
in vec4 tint;
out vec4 result;
#if CLIPS > 0
uniform vec2 clipSharpness[CLIPS];
in vec2 inClip[CLIPS];
#endif

vec4 Unmultiplied(vec4 color) { return vec4(color.rgb / max(color.a, 0.002), color.a); }

// An offset from 0 to 0.5 carries the light once across the picture.
vec3 SweepLight() {
#if SECOND_TEXTURE
    return texture(secondTexture, vec2(uv.x * 0.5 + 0.5 - sweepOffset, uv.y)).rgb;
#else
    float fromBand = uv.x + 0.4 * (0.5 - uv.y) - (sweepOffset * 3.4 - 0.35);
    return vec3(0.6 * max(1.0 - abs(fromBand) / 0.15, 0.0));
#endif
}

void main() {
    vec4 texel = texture(mainTexture, uv);
#if STRAIGHT_ALPHA
    texel.rgb *= texel.a;
#endif
    result = SHADE;
#if CLIPS > 0
    for (int i = 0; i < CLIPS; ++i) {
        vec2 inside = (1.0 - abs(inClip[i])) * clipSharpness[i];
        result *= clamp(min(inside.x, inside.y), 0.0, 1.0);
    }
#endif
#if CLIP_MASK
    result *= texture(clipMask, inClip[0] * 0.5 + 0.5).a;
#endif
}
)";

// Gives the GLSL expression that `Build` defines as `SHADE`. It may use `texel`, `tint`, `uv`, the
// samplers and the helper functions of the fragment source, and its result must be multiplied by
// its alpha.
std::string_view ShadeOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Plain:
        case ShaderKind::Additive: break;
        case ShaderKind::Text: return "tint * texel.a";
        // Divides the alpha out of the colour first: a texel of 0.25 with alpha 0.5 counts as 0.5.
        case ShaderKind::Premultiplied: return "Unmultiplied(texel) * tint";
        case ShaderKind::Gray:
            return "vec4(vec3(dot(texel.rgb * tint.rgb, vec3(0.299, 0.587, 0.114))), texel.a * tint.a)";
        // A colour multiplied by its alpha may not exceed that alpha, so 0.4 at alpha 0.5 becomes
        // 0.54 and is cut to 0.5.
        case ShaderKind::Bright: return "vec4(min(texel.rgb * 1.35, texel.a), texel.a) * tint";
        case ShaderKind::Masked: return "texel * tint * texture(secondTexture, uv).a";
        // The tint's largest channel picks the texel's channel to show as coverage: a tint of (1,
        // 0, 0) gives the step (1, 0, 0), so red alone counts. Equal channels in the tint would
        // add up all three.
        case ShaderKind::Packed:
            return "vec4(tint.a * dot(Unmultiplied(texel).rgb, step(max(tint.gbr, tint.brg), tint.rgb)))";
        case ShaderKind::LightSweep: return "vec4(min(texel.rgb + SweepLight() * texel.a, texel.a), texel.a) * tint";
    }
    return "texel * tint";
}

// Plain pictures, unclipped and in one clip: the title, the map and the play screen draw with nothing else.
constexpr std::array<std::tuple<ShaderKind, size_t>, 2> kDrawnEverywhere{
    {{ShaderKind::Plain, 0}, {ShaderKind::Plain, 1}}};

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Fail("a shader does not compile: {}", log);
    }
    glAttachShader(program, shader);
    // The shader is only marked for deletion here; it lives on while it is attached to the
    // program.
    glDeleteShader(shader);
}

}  // namespace

void ShaderPrograms::Use(const BatchState& state) {
    // A clip mask is read at the first clip's coordinates, so a batch with a mask needs at least
    // one clip, or its shader does not compile.
    const Variant variant{state.kind, state.clipCount, static_cast<bool>(state.secondTexture),
                          static_cast<bool>(state.clipMask), state.texture && state.texture->HasStraightAlpha()};
    const Program& program = Find(variant);
    if (std::exchange(mCurrent, program.handle) != program.handle) glUseProgram(program.handle);

    // Uniforms go to the current program, so they can be sent only after the switch above.
    if (state.kind == ShaderKind::LightSweep) glUniform1f(program.sweepOffset, state.sweepOffset);
    if (state.clipCount == 0) return;
    Vec3 rows[2 * DrawItem::kMaxClips];
    Vec2 sharpness[DrawItem::kMaxClips];
    for (size_t i = 0; i < state.clipCount; ++i) {
        rows[2 * i] = state.clips[i].toX;
        rows[2 * i + 1] = state.clips[i].toY;
        // The sharpness sets how fast the edge fades: at 10, a point at 0.9 is still whole, one at
        // 0.95 is half there and one at 1 is gone.
        sharpness[i] = state.clips[i].sharpness;
    }
    glUniform3fv(program.clipRows, static_cast<GLsizei>(2 * state.clipCount), &rows[0].x);
    glUniform2fv(program.clipSharpness, static_cast<GLsizei>(state.clipCount), &sharpness[0].x);
}

void ShaderPrograms::BuildAhead(Clock::time_point until, const std::function<void(const BatchState&)>& drawUnseen) {
    for (const auto& [kind, clipCount] : kDrawnEverywhere) {
        const Variant variant{kind, clipCount, false, false, false};
        if (mPrograms.contains(variant)) continue;
        const Clock::time_point start = Clock::now();
        // With 5 ms left and a shortest build of 8 ms, nothing is begun, since a build cannot be
        // broken off halfway.
        if (start + mShortestBuild > until) return;
        BatchState state;
        state.kind = kind;
        state.clipCount = clipCount;
        // `Use` works out the variant again from this state. Without textures its three flags are
        // false, so it builds the very variant that was looked up above.
        Use(state);
        drawUnseen(state);
        mShortestBuild = std::min(mShortestBuild, Clock::now() - start);
    }
}

const ShaderPrograms::Program& ShaderPrograms::Find(const Variant& variant) {
    if (const auto found = mPrograms.find(variant); found != mPrograms.end()) return found->second;
    // `Build` runs before anything is inserted, so a failed one leaves no entry. References into a
    // map outlast later insertions, which lets callers hold the result.
    const Program& program = mPrograms.emplace(variant, Build(variant)).first->second;
    // Building leaves the new program current.
    mCurrent = program.handle;
    return program;
}

ShaderPrograms::Program ShaderPrograms::Build(const Variant& variant) {
    // `{:d}` writes a bool as 0 or 1, which `#if` can read; plain `{}` would write a word.
    const std::string header = fmt::format(
        "#version 300 es\n#define SHADE {}\n#define CLIPS {}\n#define SECOND_TEXTURE {:d}\n#define CLIP_MASK {:d}\n"
        "#define STRAIGHT_ALPHA {:d}\nprecision highp float;\n",
        ShadeOf(variant.kind), variant.clipCount, variant.hasSecondTexture, variant.hasClipMask, variant.straightAlpha);
    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, header + std::string(kVertexSource));
    AttachStage(program, GL_FRAGMENT_SHADER, header + std::string(kFragmentSource));
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) Fail("a shader does not link");

    glUseProgram(program);
    // Sampler units stay with the program, so setting them once is enough. A sampler that this
    // variant does not use has location -1, which OpenGL ignores.
    glUniform1i(glGetUniformLocation(program, "mainTexture"), kMainUnit);
    glUniform1i(glGetUniformLocation(program, "secondTexture"), kSecondUnit);
    glUniform1i(glGetUniformLocation(program, "clipMask"), kClipMaskUnit);
    return {program, glGetUniformLocation(program, "clipRows"), glGetUniformLocation(program, "clipSharpness"),
            glGetUniformLocation(program, "sweepOffset")};
}

}  // namespace veldrane
