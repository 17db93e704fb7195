// A zip container of assets. Whoever opens it owns it; the assets that it made belong to the engine, need nothing more
// from the file, and outlive the bundle unless it is unloaded with them.
#pragma once

#include "platform/scene/Asset.h"
#include "platform/scene/AsyncOperation.h"

#include <memory>

namespace veldrane {

class ZipArchive;

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // `path` is a file or "archive!assets/name"; `offset` is where the bundle starts inside it. A missing or damaged
    // bundle is logged and gives null. An open bundle stays usable after its file is deleted.
    static std::shared_ptr<Bundle> Open(const std::string& path, uint64_t offset = 0);
    static AsyncOperation<std::shared_ptr<Bundle>> OpenAsync(std::string path, uint64_t offset = 0);

    // Where a name that an asset refers to is looked up when its own bundle lacks it. Start-up points it at the asset
    // table; without it, and after it, the built-in resources are asked.
    static void SetOutsideResolver(AssetResolver resolver);

    explicit Bundle(std::shared_ptr<const ZipArchive> archive);
    ~Bundle();

    // With their extensions, the main asset first.
    const std::vector<std::string>& AssetNames() const { return mNames; }

    // By full name, with or without "Assets/Data/" and the extension, or else by bare file name, whatever the case.
    // None when there is no such asset or, with a logged error, when it is damaged. Loading again gives the same
    // object for as long as it lives.
    AssetRef<Object> Load(std::string_view name);
    std::vector<AssetRef<Object>> LoadAll();
    AsyncOperation<AssetRef<Object>> LoadAsync(std::string name);
    AsyncOperation<std::vector<AssetRef<Object>>> LoadAllAsync();

    // Reads and checks every entry now, on whatever thread opened the bundle, before anyone loads from it: the loads
    // then decode what was read. An entry that fails is read again, and its failure told, when it is loaded.
    void ReadAhead();

    // Closes the file: later loads give none.
    void Unload(bool destroyLoadedAssets);

private:
    friend class Resources;
    struct Item;
    Item* FindItem(std::string_view name, bool byBareName);
    AssetRef<Object> Load(Item& item);
    AssetRef<Object> Resolve(std::string_view name);

    std::shared_ptr<const ZipArchive> mArchive;
    std::vector<std::string> mNames;
    std::vector<Item> mItems;
};

// The assets built into the application archive, named without extension.
class Resources {
public:
    // None when there is no such asset.
    static AssetRef<Object> Load(std::string_view name);
    template <class T>
    static AssetRef<T> Load(std::string_view name) {
        return Load(name).template As<T>();
    }
    static AsyncOperation<AssetRef<Object>> LoadAsync(std::string name);

    // Lets go of the archive. The next load opens it again.
    static void Close();

    // Has Assets::UnloadUnused run after this frame, when no raw pointer to an asset is in use. True once it has.
    static AsyncOperation<bool> UnloadUnusedAssets();
};

}  // namespace veldrane
