/*
 * Maps shader names to the kinds of drawing that the engine has. Find makes a Shader for a name at
 * its first use and hands out the same one afterwards; a Shader that comes from an asset file gets
 * its kind through the same OnLoaded.
 */
#include "platform/render/Shader.h"

#include "platform/core/StringMap.h"

namespace veldrane {
namespace {

constexpr std::pair<std::string_view, ShaderKind> kBuiltIn[] = {
    {Shader::kPlain, ShaderKind::Plain},
    {Shader::kAdditive, ShaderKind::Additive},
    {Shader::kText, ShaderKind::Text},
    {Shader::kGray, ShaderKind::Gray},
    {Shader::kLightSweep, ShaderKind::LightSweep},
    {"Unlit/BrightShader", ShaderKind::Bright},
    {"Unlit/Premultiplied Colored", ShaderKind::Premultiplied},
    {"Unlit/Transparent Masked", ShaderKind::Masked},
    {"Unlit/Transparent Packed", ShaderKind::Packed},
    {"Unlit/Transparent Colored (Packed)", ShaderKind::Packed},
};

std::optional<ShaderKind> KindOf(std::string_view name) {
    constexpr std::string_view kHidden = "Hidden/";
    if (name.starts_with(kHidden)) name.remove_prefix(kHidden.size());
    // "Hidden/Unlit/Text 2" loses its front, matches the base "Unlit/Text" and leaves " 2", so it
    // is Text. One base may begin another: "Unlit/Transparent Colored (Packed)" also starts with
    // the plain name, but its rest is no variant, so the search goes on to its own entry.
    for (const auto& [base, kind] : kBuiltIn) {
        if (!name.starts_with(base)) continue;
        for (const std::string_view variant : {"", " 1", " 2", " 3", " (TextureClip)"}) {
            if (name.substr(base.size()) == variant) return kind;
        }
    }
    return std::nullopt;
}

const RegisteredType<Shader> kShaderType;

}  // namespace

void Shader::Describe(Type<Shader>& type) { type.Base<Asset>().Engine().Field("program", &Shader::mProgram); }

Shader* Shader::Find(std::string_view name) {
    // Never freed: at exit the table of objects may be gone before it.
    static auto& loaded = *new StringMap<AssetRef<Shader>>;
    // An entry whose shader no longer lives is filled again below.
    if (const auto found = loaded.find(name); found != loaded.end() && found->second) return found->second.Get();
    // Tested before the map is touched, so an unknown name leaves no empty entry behind. The key
    // is the full name: a variant gets a Shader of its own, of the same kind as its base.
    if (!KindOf(name)) return nullptr;

    const AssetRef<Shader> shader = loaded[std::string(name)] = MakeAsset<Shader>();
    shader->mProgram = name;
    shader->OnLoaded();
    return shader.Get();
}

void Shader::OnLoaded() {
    const std::optional<ShaderKind> kind = KindOf(mProgram);
    // Find has ruled this out for its own shaders; it catches a wrong program in an asset.
    if (!kind) Fail("unknown shader \"{}\"", mProgram);
    mKind = *kind;
    SetName(mProgram);
}

}  // namespace veldrane
