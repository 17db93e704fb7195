// Assets: shared objects that the engine keeps until they are destroyed, or until an unload of unused assets finds no
// AssetRef to them. A template is an asset too, though its class is GameObject.
#pragma once

#include "platform/core/Type.h"

namespace veldrane {

class Asset : public Object {
public:
    static void Describe(Type<Asset>& type);

    const std::string& Name() const override { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // For an asset read from JSON, once its fields are set. Throw here to refuse them.
    virtual void OnLoaded() {}

protected:
    Asset() = default;

private:
    std::string mName;
};

// A file as it is.
class TextAsset final : public Asset {
public:
    static void Describe(Type<TextAsset>& type);

    explicit TextAsset(std::string bytes) : mBytes(std::move(bytes)) {}
    const std::string& Bytes() const { return mBytes; }
    // Without a leading byte-order mark.
    std::string_view Text() const;

private:
    std::string mBytes;
};

// Gives the asset that a template or another asset names, or null.
using AssetResolver = std::function<Object*(std::string_view name)>;

class Assets {
public:
    // Puts a new asset or template under the engine's care.
    static void Keep(Object& asset);
    // Destroys every asset that nothing holds, and those that only they held.
    static void UnloadUnused();
    static void DestroyAll();
    static size_t Count();

    // Makes an asset of a file's bytes, by the extension of its name, and names it after the file without folders and
    // extension. ".prefab" is a template; ".asset", ".mat" and ".anim" are JSON with a "type" and that type's fields;
    // an extension without a decoder gives a TextAsset. Throws, naming the file, when it is damaged.
    static AssetRef<Object> Decode(std::string_view fileName, std::string bytes, const AssetResolver& resolve);

    using Decoder = AssetRef<Asset> (*)(std::string bytes);
    static void AddDecoder(std::string_view extension, Decoder decoder);
};

// Adds a decoder when the program starts: `const AssetFormat kPng(".png", &DecodePicture);`.
struct AssetFormat {
    AssetFormat(std::string_view extension, Assets::Decoder decoder) { Assets::AddDecoder(extension, decoder); }
};

template <class T, class... Args>
AssetRef<T> MakeAsset(Args&&... args) {
    T& asset = Lifetime::Adopt(new T(std::forward<Args>(args)...));
    Assets::Keep(asset);
    return asset;
}

}  // namespace veldrane
