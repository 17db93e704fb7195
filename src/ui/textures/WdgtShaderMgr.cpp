#include "ui/textures/WdgtShaderMgr.h"

#include "assets/AssetBundleManager.h"
#include "platform/render/Shader.h"

namespace veldrane {
namespace {

struct ShaderPath {
    std::string_view name;
    std::string_view path;
};

constexpr ShaderPath mShader2Path[] = {
    {"Hidden/Unlit/BrightShader 1", "gl-shader/Wdgt/BrightShader 1"},
    {"Hidden/Unlit/BrightShader 2", "gl-shader/Wdgt/BrightShader 2"},
    {"Hidden/Unlit/BrightShader 3", "gl-shader/Wdgt/BrightShader 3"},
    {"Unlit/BrightShader", "gl-shader/Wdgt/BrightShader"},
    {"Hidden/Unlit/GrayShader 1", "gl-shader/Wdgt/GrayShader 1"},
    {"Hidden/Unlit/GrayShader 2", "gl-shader/Wdgt/GrayShader 2"},
    {"Hidden/Unlit/GrayShader 3", "gl-shader/Wdgt/GrayShader 3"},
    {"Unlit/GrayShader", "gl-shader/Wdgt/GrayShader"},
    {"Hidden/Unlit/Premultiplied Colored (TextureClip)", "gl-shader/Wdgt/Unlit - Premultiplied Colored (TextureClip)"},
    {"Hidden/Unlit/Premultiplied Colored 1", "gl-shader/Wdgt/Unlit - Premultiplied Colored 1"},
    {"Hidden/Unlit/Premultiplied Colored 2", "gl-shader/Wdgt/Unlit - Premultiplied Colored 2"},
    {"Hidden/Unlit/Premultiplied Colored 3", "gl-shader/Wdgt/Unlit - Premultiplied Colored 3"},
    {"Unlit/Premultiplied Colored", "gl-shader/Wdgt/Unlit - Premultiplied Colored"},
    {"Hidden/Unlit/Text (TextureClip)", "gl-shader/Wdgt/Unlit - Text (TextureClip)"},
    {"Hidden/Unlit/Text 1", "gl-shader/Wdgt/Unlit - Text 1"},
    {"Hidden/Unlit/Text 2", "gl-shader/Wdgt/Unlit - Text 2"},
    {"Hidden/Unlit/Text 3", "gl-shader/Wdgt/Unlit - Text 3"},
    {"Unlit/Text", "gl-shader/Wdgt/Unlit - Text"},
    {"Unlit/Transparent Colored (Packed) (TextureClip)",
     "gl-shader/Wdgt/Unlit - Transparent Colored (Packed) (TextureClip)"},
    {"Hidden/Unlit/Transparent Colored (TextureClip)", "gl-shader/Wdgt/Unlit - Transparent Colored (TextureClip)"},
    {"Hidden/Unlit/Transparent Colored 1", "gl-shader/Wdgt/Unlit - Transparent Colored 1"},
    {"Hidden/Unlit/Transparent Colored 2", "gl-shader/Wdgt/Unlit - Transparent Colored 2"},
    {"Hidden/Unlit/Transparent Colored 3", "gl-shader/Wdgt/Unlit - Transparent Colored 3"},
    {"Unlit/Transparent Colored", "gl-shader/Wdgt/Unlit - Transparent Colored"},
    {"Hidden/Unlit/Transparent Masked 1", "gl-shader/Wdgt/Unlit - Transparent Masked 1"},
    {"Hidden/Unlit/Transparent Masked 2", "gl-shader/Wdgt/Unlit - Transparent Masked 2"},
    {"Hidden/Unlit/Transparent Masked 3", "gl-shader/Wdgt/Unlit - Transparent Masked 3"},
    {"Unlit/Transparent Masked", "gl-shader/Wdgt/Unlit - Transparent Masked"},
    {"Hidden/Unlit/Transparent Packed 1", "gl-shader/Wdgt/Unlit - Transparent Packed 1"},
    {"Hidden/Unlit/Transparent Packed 2", "gl-shader/Wdgt/Unlit - Transparent Packed 2"},
    {"Hidden/Unlit/Transparent Packed 3", "gl-shader/Wdgt/Unlit - Transparent Packed 3"},
    {"Unlit/Transparent Packed", "gl-shader/Wdgt/Unlit - Transparent Packed"},
};

}  // namespace

Shader* WdgtShaderMgr::Load(std::string_view name, bool fullPath) {
    using Orlin::AssetBundleManager;
    if (fullPath) return AssetBundleManager::Load<Shader>(name);

    // Content need not ship these, so one that is absent is not worth the error of a failed load.
    const auto* row = std::ranges::find(mShader2Path, name, &ShaderPath::name);
    if (row != std::end(mShader2Path) && AssetBundleManager::Exists(row->path)) {
        Shader* shipped = AssetBundleManager::Load<Shader>(row->path);
        if (shipped && shipped->IsSupported()) return shipped;
    }
    return Shader::Find(name);
}

}  // namespace veldrane
