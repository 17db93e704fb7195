// A shader with its textures and numbers, shared by whatever draws with it.
#pragma once

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

#include <map>

namespace veldrane {

class Atlas;

// The part of a texture that something shows.
struct Picture {
    // Null draws plain white.
    Texture* texture = nullptr;
    Rect uv{0, 0, 1, 1};

    // In pixels; one by one without a texture.
    Vec2 Size() const { return texture ? Vec2(uv.width * texture->Width(), uv.height * texture->Height()) : Vec2(1); }
    // From shares of the picture to texture coordinates.
    Vec2 UvAt(Vec2 share) const { return Vec2(uv.x, uv.y) + share * Vec2(uv.width, uv.height); }
};

class Material final : public Asset {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr int kNoQueue = -1;

    static void Describe(Type<Material>& type);

    // Null is the plain shader.
    explicit Material(Shader* shader = nullptr);
    ~Material() override;
    void OnLoaded() override;
    AssetRef<Material> Clone() const;

    Shader& GetShader() const;
    void SetShader(Shader* shader) { mShader = shader; }

    // "_MainTex" is always there; any other property once it has been set.
    bool HasProperty(std::string_view name) const;
    // 0 and null for what was never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Texture* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* MainTexture() const;
    void SetMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }

    // What a renderer without a sprite of its own shows: the material's atlas sprite, or else its main texture.
    Picture MainPicture() const;
    // The cell "_Index", counted from the top left, of a picture divided into "_SizeX" by "_SizeY".
    Rect SheetCell(const Rect& uv) const;

    // Tints renderers; widgets have their own colour.
    Color color;
    // Scrolls the main picture of a line or a mesh, in whole pictures.
    Vec2 mainTextureOffset{0};
    int renderQueue = kNoQueue;

private:
    std::string mShaderName;
    AssetRef<Shader> mShader;
    AssetRef<Texture> mMainTexture;
    AssetRef<Atlas> mAtlas;
    std::string mSprite;
    // Where the atlas's list held the sprite the last time it was asked for.
    mutable size_t mSpriteHint = 0;
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, AssetRef<Texture>, std::less<>> mTextures;
};

}  // namespace veldrane
