/*
 * Turns file contents into assets and keeps track of those alive. Decode picks a reader by
 * extension: templates, described JSON objects, a registered decoder, or plain text for the rest.
 * AssetFields resolves the names that described assets refer to. The store follows assets through
 * references that become null when one is destroyed, so its users clear out the empty entries.
 */
#include "platform/scene/Asset.h"

#include "platform/core/StringMap.h"
#include "platform/core/Unicode.h"
#include "platform/scene/AssetFields.h"
#include "platform/scene/Template.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

const RegisteredType<Asset> kAssetType;
const RegisteredType<TextAsset> kTextAssetType;

struct Store {
    std::vector<Ref<Object>> assets;
    StringMap<Assets::Decoder> decoders;
};

Store& GetStore() {
    // Allocated once and not deleted, so it can still be used while other statics are being
    // destroyed at exit.
    static auto* const store = new Store;
    return *store;
}

AssetRef<Asset> DecodeDescribed(std::string name, std::string_view text, const AssetResolver& resolve) {
    const Json json = ParseJson(text);
    if (!json.contains("type")) Fail("it has no \"type\"");
    const std::string_view typeName = codecs::ReadName(json["type"]);
    const TypeInfo* type = TypeInfo::Find(typeName);
    Object* made = type && type->IsA(TypeOf<Asset>()) ? type->Create() : nullptr;
    if (!made) Fail("\"{}\" is not a kind of asset", typeName);

    Assets::Keep(*made);
    AssetRef<Asset> asset = made->As<Asset>();
    asset->SetName(std::move(name));
    try {
        AssetFields source(resolve);
        type->ReadFields(made, json, source, {"type"});
        asset->OnLoaded();
    } catch (const ClientException&) {
        // A half-read asset must not stay in the store, where it was put before its fields were
        // read.
        DestroyNow(made);
        throw;
    }
    return asset;
}

}  // namespace

Object& AssetFields::FindAsset(std::string_view name, const TypeInfo& kind) {
    Object* asset = mResolve ? mResolve(name) : nullptr;
    if (!asset) Fail("no asset \"{}\"", name);
    return AsKind(*asset, kind);
}

Object& AssetFields::AsKind(Object& object, const TypeInfo& kind) {
    if (object.IsA(kind)) return object;
    // A reference may name a whole object where a component is wanted; that object's component of
    // the kind is then used.
    const auto* owner = object.As<GameObject>();
    if (!owner) Fail("{} is not a {}", object.ToString(), kind.Name());
    return owner->RequireComponent(kind);
}

void Asset::Describe(Type<Asset>& type) { type.Base<Object>().Engine(); }

void TextAsset::Describe(Type<TextAsset>& type) { type.Base<Asset>().Engine(); }

std::string_view TextAsset::Text() const { return WithoutByteOrderMark(mBytes); }

void Assets::Keep(Object& asset) { GetStore().assets.emplace_back(asset); }

void Assets::UnloadUnused() {
    auto& assets = GetStore().assets;
    // Freeing one lets go of those that it held.
    do {
        for (size_t i = 0; i < assets.size(); ++i) {
            if (assets[i] && !assets[i]->IsHeld()) Lifetime::EndAndFree(*assets[i]);
        }
    } while (std::erase(assets, nullptr) > 0);
}

void Assets::DestroyAll() {
    // The list is emptied before anything is destroyed, so the loop runs over a list that nothing
    // else can reach.
    for (const Ref<Object>& asset : std::exchange(GetStore().assets, {})) DestroyNow(asset.Get());
}

size_t Assets::Count() {
    std::erase(GetStore().assets, nullptr);
    return GetStore().assets.size();
}

AssetRef<Object> Assets::Decode(std::string_view fileName, std::string bytes, const AssetResolver& resolve) {
    // "ui/logo.big.png" gives the name "logo.big" and the extension ".png". Without a slash the
    // search wraps round to index 0, and without a dot the extension is empty.
    const std::string_view file = fileName.substr(fileName.rfind('/') + 1);
    const std::string name(file.substr(0, file.rfind('.')));
    const std::string_view extension = file.substr(name.size());
    try {
        if (extension == ".prefab") return LoadTemplate(name, bytes, resolve);
        if (extension == ".asset" || extension == ".mat" || extension == ".anim") {
            return DecodeDescribed(name, bytes, resolve);
        }
        const auto decoder = GetStore().decoders.find(extension);
        AssetRef<Asset> asset = decoder != GetStore().decoders.end() ? decoder->second(std::move(bytes))
                                                                     : MakeAsset<TextAsset>(std::move(bytes));
        asset->SetName(name);
        return asset;
    } catch (const ClientException& error) {
        Fail("{}: {}", fileName, error.what());
    }
}

void Assets::AddDecoder(std::string_view extension, Decoder decoder) {
    // The key includes the dot, as Decode looks it up that way. A decoder for an extension that
    // Decode handles itself, such as ".mat", is not reached.
    GetStore().decoders.emplace(extension, decoder);
}

}  // namespace veldrane
