/*
 * Opens zip archives and makes assets of their entries when they are asked for. FindItem turns a
 * name into an item, and Load decodes the item's bytes unless its asset still lives. Decoding may
 * name further assets, which come back through Resolve and can load other items of the same bundle
 * on the way. Resources is one such bundle, opened at the first load and shared through
 * gResources.
 */
#include "platform/scene/Bundle.h"

#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/core/ZipArchive.h"

namespace veldrane {
namespace {

constexpr std::string_view kDataFolder = "Assets/Data/";

AssetResolver gOutsideResolver;
std::shared_ptr<Bundle> gResources;

// Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view WithoutExtension(std::string_view path) {
    const size_t dot = FileName(path).rfind('.');
    // The dot is an index into the file name, so a dot in a folder does not count: "a.b/pic.png"
    // keeps 11 - 7 + 3 = 7 characters, "a.b/pic".
    return dot == std::string_view::npos ? path : path.substr(0, path.size() - FileName(path).size() + dot);
}

std::string_view WithoutDataFolder(std::string_view path) {
    return StartsWithIgnoreCase(path, kDataFolder) ? path.substr(kDataFolder.size()) : path;
}

// "hero" and "HERO.PREFAB" both name "Hero.prefab", but "hero.png" does not.
bool Names(std::string_view name, std::string_view file) {
    return EqualsIgnoreCase(name, file) || EqualsIgnoreCase(name, WithoutExtension(file));
}

}  // namespace

struct Bundle::Item {
    const ZipEntry* entry = nullptr;
    Ref<Object> asset;
    bool loading = false;
    // What ReadAhead read and checked, until it is loaded.
    std::optional<std::string> bytes;
};

std::shared_ptr<Bundle> Bundle::Open(const std::string& path, uint64_t offset) {
    try {
        return std::make_shared<Bundle>(
            std::make_shared<ZipArchive>(ZipArchive::OpenSized(FileRange::Open(path), offset)));
    } catch (const ClientException& error) {
        EngineLog::Error(fmt::format("cannot open the bundle {}: {}", path, error.what()));
        return nullptr;
    }
}

AsyncOperation<std::shared_ptr<Bundle>> Bundle::OpenAsync(std::string path, uint64_t offset) {
    return AsyncOperation<std::shared_ptr<Bundle>>([path = std::move(path), offset] { return Open(path, offset); });
}

void Bundle::SetOutsideResolver(AssetResolver resolver) { gOutsideResolver = std::move(resolver); }

Bundle::Bundle(std::shared_ptr<const ZipArchive> archive) : mArchive(std::move(archive)) {
    for (const ZipEntry& entry : mArchive->Entries()) {
        mNames.push_back(entry.name);
        // Added in step with mNames, because FindItem uses one index for both. The entry pointer
        // is good only while the archive is, so Unload clears them together.
        mItems.push_back({&entry});
    }
}

Bundle::~Bundle() = default;

AssetRef<Object> Bundle::Load(std::string_view name) {
    Item* item = FindItem(name, false);
    // Bare names come second, so that a full path wins over a file of the same name in an earlier
    // folder.
    if (!item) item = FindItem(name, true);
    return item ? Load(*item) : nullptr;
}

std::vector<AssetRef<Object>> Bundle::LoadAll() {
    std::vector<AssetRef<Object>> assets;
    for (Item& item : mItems) {
        // Entries that fail are left out, so the result can be shorter than AssetNames and its
        // indices need not match.
        if (AssetRef<Object> asset = Load(item)) assets.push_back(std::move(asset));
    }
    return assets;
}

AsyncOperation<AssetRef<Object>> Bundle::LoadAsync(std::string name) {
    // Holding the bundle itself lets a caller drop its own pointer while the load is pending.
    return AsyncOperation<AssetRef<Object>>(
        [self = shared_from_this(), name = std::move(name)] { return self->Load(name); });
}

AsyncOperation<std::vector<AssetRef<Object>>> Bundle::LoadAllAsync() {
    return AsyncOperation<std::vector<AssetRef<Object>>>([self = shared_from_this()] { return self->LoadAll(); });
}

void Bundle::ReadAhead() {
    for (Item& item : mItems) {
        try {
            if (item.entry) item.bytes = mArchive->Read(*item.entry);
        } catch (const ClientException&) {
            item.bytes.reset();
        }
    }
}

void Bundle::Unload(bool destroyLoadedAssets) {
    mArchive.reset();
    for (Item& item : mItems) {
        // The items and names stay, so a later load still finds its item and gets null from the
        // missing entry.
        item.entry = nullptr;
        item.bytes.reset();
        if (destroyLoadedAssets) DestroyNow(item.asset.Get());
    }
}

Bundle::Item* Bundle::FindItem(std::string_view name, bool byBareName) {
    for (size_t i = 0; i < mNames.size(); ++i) {
        const bool matches = byBareName ? Names(name, FileName(mNames[i]))
                                        : Names(WithoutDataFolder(name), WithoutDataFolder(mNames[i]));
        if (matches) return &mItems[i];
    }
    return nullptr;
}

AssetRef<Object> Bundle::Load(Item& item) {
    // Tested before the asset, so that a closed bundle gives nothing even while the asset lives
    // on.
    if (!item.entry) return nullptr;
    if (item.asset) return item.asset;
    const std::string name = item.entry->name;
    // If A names B and B names A, the second request for A arrives here while the first is still
    // decoding. Raised outside the try below, it goes to the load that asked, not to this one.
    if (item.loading) Fail("{} refers to itself", name);
    item.loading = true;
    // Cleared on failure too, or a later attempt would be taken for a circle.
    const ScopeExit done([&item] { item.loading = false; });

    try {
        // The resolver answers with plain pointers, so what it found is held until the asset holds it.
        std::vector<AssetRef<Object>> found;
        const auto resolve = [&](std::string_view other) { return found.emplace_back(Resolve(other)).Get(); };
        // Bytes read ahead serve one load and are then let go. If the asset dies and is asked for
        // again, the archive is read.
        std::string bytes = item.bytes ? *std::exchange(item.bytes, std::nullopt) : mArchive->Read(*item.entry);
        // Only a weak reference stays here, so the bundle does not keep its assets from
        // UnloadUnused.
        item.asset = Assets::Decode(name, std::move(bytes), resolve).Weak();
    } catch (const ClientException& error) {
        EngineLog::Error(fmt::format("cannot load {}", error.what()));
    }
    return item.asset;
}

// References are matched by full name only, without the fallback to bare file names, and the own
// bundle comes before the outside resolver and the resources.
AssetRef<Object> Bundle::Resolve(std::string_view name) {
    if (Item* item = FindItem(name, false)) return Load(*item);
    if (Object* outside = gOutsideResolver ? gOutsideResolver(name) : nullptr) return outside;
    return Resources::Load(name);
}

AssetRef<Object> Resources::Load(std::string_view name) {
    const std::string archive = Application::ArchivePath();
    if (!gResources && Files::Exists(archive)) gResources = Bundle::Open(archive + "!assets/resources.bytes");
    // This copy keeps the bundle alive through the load, even if Close is called meanwhile.
    const std::shared_ptr<Bundle> resources = gResources;
    Bundle::Item* item = resources ? resources->FindItem(name, false) : nullptr;
    return item ? resources->Load(*item) : nullptr;
}

AsyncOperation<AssetRef<Object>> Resources::LoadAsync(std::string name) {
    return AsyncOperation<AssetRef<Object>>([name = std::move(name)] { return Load(name); });
}

void Resources::Close() { gResources.reset(); }

AsyncOperation<bool> Resources::UnloadUnusedAssets() {
    // A copy is kept, since most callers start it and look away.
    static AsyncOperation<bool> pending;
    // An operation that was never started counts as done, so the first call starts one. Calls made
    // while it is pending share it, and the unload runs once for all of them.
    if (pending.IsDone()) {
        pending.Restart([] {
            Assets::UnloadUnused();
            return true;
        });
    }
    return pending;
}

}  // namespace veldrane
