/*
 * Keeps a material's shader, textures and numbers, and works out which part of which texture it
 * shows. The main picture comes from the atlas while there is one and from the main texture
 * otherwise; setting a main texture drops the atlas. Loading turns the shader's name into a shader
 * and checks the sprite's name, so mistakes in an asset show up then and not while drawing.
 */
#include "platform/render/Material.h"

#include "platform/render/Atlas.h"

namespace veldrane {
namespace {

const RegisteredType<Material> kMaterialType;

// Allocates only for a name that is new.
template <class Map>
auto& Slot(Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found != map.end() ? found->second : map[std::string(name)];
}

}  // namespace

// The shader itself is not a field, only its name is: OnLoaded finds the one from the other.
void Material::Describe(Type<Material>& type) {
    type.Base<Asset>()
        .Engine()
        .Field("shader", &Material::mShaderName)
        .Field("texture", &Material::mMainTexture)
        .Field("atlas", &Material::mAtlas)
        .Field("sprite", &Material::mSprite)
        .Field("color", &Material::color)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("renderQueue", &Material::renderQueue)
        .Field("floats", &Material::mFloats)
        .Field("textures", &Material::mTextures);
}

Material::Material(Shader* shader) : mShader(shader) {}
Material::~Material() = default;

void Material::OnLoaded() {
    // An asset that names no shader keeps a null one, which GetShader takes for the plain shader.
    if (!mShaderName.empty()) {
        mShader = Shader::Find(mShaderName);
        if (!mShader) Fail("unknown shader \"{}\"", mShaderName);
    }
    if (mAtlas && !mAtlas->Find(mSprite)) Fail("atlas {} has no sprite \"{}\"", mAtlas->Name(), mSprite);
}

AssetRef<Material> Material::Clone() const {
    // The shader goes through the constructor because SetShader leaves mShaderName alone: the name
    // may be empty or that of an earlier shader, and OnLoaded is not called here to look it up.
    AssetRef<Material> copy = MakeAsset<Material>(mShader.Get());
    GetType().CopyFields(static_cast<const Object*>(this), static_cast<Object*>(copy.Get()), std::identity());
    copy->SetName(Name());
    return copy;
}

// The plain shader is built in, so finding it does not give null.
Shader& Material::GetShader() const { return mShader ? *mShader : *Shader::Find(Shader::kPlain); }

bool Material::HasProperty(std::string_view name) const {
    // A texture that was set to null still counts as a property.
    return name == kMainTexture || mFloats.contains(name) || mTextures.contains(name);
}

float Material::GetFloat(std::string_view name) const {
    const auto found = mFloats.find(name);
    return found != mFloats.end() ? found->second : 0;
}

void Material::SetFloat(std::string_view name, float value) { Slot(mFloats, name) = value; }

Texture* Material::GetTexture(std::string_view name) const {
    if (name == kMainTexture) return MainTexture();
    const auto found = mTextures.find(name);
    return found != mTextures.end() ? found->second.Get() : nullptr;
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    if (name == kMainTexture) {
        mMainTexture = texture;
        // MainTexture prefers the atlas, so the new texture would stay hidden if the atlas were
        // kept.
        mAtlas = nullptr;
    } else {
        Slot(mTextures, name) = texture;
    }
}

Texture* Material::MainTexture() const { return mAtlas ? mAtlas->GetTexture() : mMainTexture.Get(); }

Picture Material::MainPicture() const {
    // The hint is passed along so that the search can start where the sprite was found before; it
    // is mutable because it changes no result.
    const AtlasSprite* sprite = mAtlas ? mAtlas->Find(mSprite, mSpriteHint) : nullptr;
    // Without a sprite the picture is the whole texture.
    return sprite ? Picture{MainTexture(), mAtlas->UvRect(*sprite)} : Picture{MainTexture()};
}

Rect Material::SheetCell(const Rect& uv) const {
    if (mFloats.empty()) return uv;
    // A size that was never set reads as 0 and becomes 1, so a material with other numbers only
    // gets the whole picture back, and nothing is divided by zero.
    const int columns = std::max(TruncateTo(GetFloat("_SizeX")), 1);
    const int rows = std::max(TruncateTo(GetFloat("_SizeY")), 1);
    const int index = std::max(TruncateTo(GetFloat("_Index")), 0);
    const Vec2 cell(uv.width / columns, uv.height / rows);
    // Rows count downwards while v grows upwards, hence the subtraction from the top. With 4 by 2
    // cells of the full texture, index 5 is column 1 of row 1: x = 0.25, y = 1 - 0.5 * 2 = 0.
    // Index 8 wraps round to the first cell.
    return {uv.x + cell.x * (index % columns), uv.YMax() - cell.y * (index / columns % rows + 1), cell.x, cell.y};
}

}  // namespace veldrane
