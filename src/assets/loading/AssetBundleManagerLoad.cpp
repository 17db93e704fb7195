// The manager's loads that finish within the call, and its marks on what is loaded.
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleWorker.h"
#include "assets/loading/BundleRequest.h"
#include "assets/loading/LoadTimers.h"
#include "platform/render/Material.h"
#include "platform/render/animation/Animator.h"
#include "platform/scene/Bundle.h"

namespace veldrane::Orlin {
namespace {

// How deep assets may name assets that name others. Beyond any real content, and well within the stack.
constexpr int kMaxLoadDepth = 32;
// The number of LoadAuto calls that are inside one another at the moment. It is a plain int, so
// these loads have to stay on one thread.
int gLoadDepth = 0;

// Passes the object on unchanged when it is null or the raw form was not asked for. Asked for as
// raw, a text asset is wrapped, and an object of another type is logged and gives nothing.
LoadedAsset CheckRawAssetText(const AssetRef<Object>& object, AssetBundleManager::Form form) {
    if (!object || form != AssetBundleManager::Form::AsRaw) return object;
    if (TextAsset* text = object.As<TextAsset>()) return {std::make_shared<RawAsset_Text>(*text)};
    FWDebugUtil::LogError("CheckRawAssetText failed : convert {0} to RawAsset", object->GetType().Name());
    return {};
}

// The first asset that the bundle lists, or null when it lists none.
AssetRef<Object> LoadMainAsset(Bundle& bundle) {
    return bundle.AssetNames().empty() ? nullptr : bundle.Load(bundle.AssetNames().front());
}

}  // namespace

LoadedAsset AssetBundleManager::Load(std::string_view name, Form form) {
    const ABStackWrap timer(name, "PkgBundleMgr.Load");
    return LoadAuto(name, form);
}

LoadedAsset AssetBundleManager::LoadAuto(std::string_view name, Form form) {
    Qom3AssetInfo* record = GetAssetInfo(name);
    // A failed record gives nothing at once, without another try at the file.
    if (!record || record->failed()) return {};
    if (LoadedAsset live = record->GetValidAsset()) return live;

    // If A names B and B names A, the second call for A finds the record still marked and stops
    // here. A chain without a loop stops when 32 loads are already inside one another. Returning
    // here skips Commit, so the refusal itself is not recorded as the result of the name.
    if (record->Has(AssetState::Loading) || gLoadDepth >= kMaxLoadDepth) {
        FWDebugUtil::LogError("Asset error : assets name each other without end, at {0}", name);
        return {};
    }
    ++gLoadDepth;
    // Lowers the depth on each way out, an exception included; otherwise the count would creep up
    // to the limit.
    const ScopeExit leave([] { --gLoadDepth; });
    if (mUnloadUnusedAssets) FWDebugUtil::Log("Qom3 UnloadUnusedAssets Load {0}", name);
    return record->Commit(LoadSync(*record, form));
}

LoadedAsset AssetBundleManager::LoadSync(Qom3AssetInfo& assetInfo, Form form) {
    ++mLoadCount;
    // Held in a local until the function returns, so that it lives through the load and through
    // the loads nested in it.
    const auto loading = assetInfo.MarkLoading();
    switch (assetInfo.mSourceType) {
        // The form is not passed on: for a package the file type decides whether the result is
        // raw.
        case SourceType::Package: return LoadPackage(assetInfo);
        case SourceType::Resources: return CheckRawAssetText(Resources::Load(assetInfo.name), form);
        case SourceType::AssetBundle: {
            ABStackWrap::foo = "AssetBundle.LoadAsset";
            Bundle* bundle = LooseBundleOf(assetInfo);
            // A missing bundle and a missing asset both end as a null object, and share the error
            // below.
            const AssetRef<Object> object = bundle ? bundle->Load(NameInBundle(assetInfo)) : nullptr;
            if (!object) FWDebugUtil::LogError("LoadSync error : AssetBundle.LoadAsset failed : {0}", assetInfo.name);
            return CheckRawAssetText(object, form);
        }
    }
    FWDebugUtil::LogError("LoadSync : bad source type {0}", static_cast<int>(assetInfo.mSourceType));
    return {};
}

// For a loose bundle, mSourceData is the index of the bundle and mFileData the index of the name
// within it. With 2 and 5, the asset is name 5 of bundle 2.
Bundle* AssetBundleManager::LooseBundleOf(const Qom3AssetInfo& assetInfo) {
    return At(mAssetBundleInfos, assetInfo.mSourceData).bundle.get();
}

const std::string& AssetBundleManager::NameInBundle(const Qom3AssetInfo& assetInfo) {
    return At(At(mAssetBundleInfos, assetInfo.mSourceData).mAssetNames, assetInfo.mFileData);
}

LoadedAsset AssetBundleManager::LoadPackage(Qom3AssetInfo& assetInfo) {
    switch (assetInfo.mFileType) {
        case Qom3FileType::Texture2D:
            ABStackWrap::foo = "LoadPackage.Texture2D";
            return LoadPackageTexture(assetInfo, LoadPackageRaw(assetInfo)).Get();
        case Qom3FileType::Raw: {
            ABStackWrap::foo = "LoadPackage.Raw";
            RawData content = LoadPackageRaw(assetInfo);
            // A failed read must not be wrapped, or the caller would get an asset that looks
            // loaded.
            if (!content.valid()) return {};
            return {std::make_shared<RawAsset_Data>(assetInfo.name, std::move(content))};
        }
        case Qom3FileType::AssetBundle:
            ABStackWrap::foo = "LoadPackage.AssetBundle";
            return LoadEmbeddedBundle(assetInfo);
    }
    return {};
}

AssetRef<Object> AssetBundleManager::LoadEmbeddedBundle(Qom3AssetInfo& assetInfo) {
    const PackageInfo& package = PackageOf(assetInfo);
    // The bundle is opened inside the package file at this offset, so an entry without one cannot
    // be loaded here.
    const std::optional<int64_t> offset = package.InPlaceOffset(assetInfo.mFileData);
    if (!offset) {
        FWDebugUtil::LogError(
            "PkgBundleMgr error : LoadPackage, getRawFileInfo failed, name={0}, qom3 uri={1}, qom3 offset={2}, "
            "file data={3}",
            assetInfo.name, package.fileUri, package.offset, assetInfo.mFileData);
        return nullptr;
    }
    std::shared_ptr<Bundle> bundle;
    // A bundle that was read ahead serves one load: it is moved out and its entry erased, and the
    // next load of the name opens the file again.
    if (const auto readAhead = ReadAheads().find(&assetInfo); readAhead != ReadAheads().end()) {
        bundle = std::move(readAhead->second);
        ReadAheads().erase(readAhead);
    } else {
        bundle = Bundle::Open(package.fileUri, *offset);
    }
    if (bundle) {
        OnAssetBundleLoad(assetInfo);
        // Runs after the return value has been built, so the main asset is taken out before the
        // bundle closes. It also runs when LoadMainAsset throws, which keeps the mark in
        // mAssetBundlesLoaded in step with the open bundle.
        const ScopeExit unload([&] {
            bundle->Unload(false);
            OnAssetBundleUnload(assetInfo);
        });
        return LoadMainAsset(*bundle);
    }

    // A request for the same name may have opened the bundle while its file was still there.
    const auto request = std::dynamic_pointer_cast<BundleRequest>(AssetBundleWorker::FindRequest(assetInfo));
    // This bundle came from the request, so unlike the one above it is neither marked as loaded
    // nor unloaded here.
    if (const std::shared_ptr<Bundle> bundle = request ? request->CreatedBundle() : nullptr) {
        FWDebugUtil::LogError("LoadPackage, Use async request result, {0}", assetInfo.name);
        return LoadMainAsset(*bundle);
    }
    FWDebugUtil::LogError(
        "AssetBundle.LoadFromFile failed, name={0}, qom3 uri={1}, qom3 offset={2}, file data={3}, found req={4}",
        assetInfo.name, package.fileUri, package.offset, assetInfo.mFileData, request != nullptr);
    return nullptr;
}

// A mark and not a count: loading a name twice still leaves 1, and a single unload removes it.
void AssetBundleManager::OnAssetBundleLoad(const Qom3AssetInfo& assetInfo) { mAssetBundlesLoaded[assetInfo.name] = 1; }

void AssetBundleManager::OnAssetBundleUnload(const Qom3AssetInfo& assetInfo) {
    mAssetBundlesLoaded.erase(assetInfo.name);
}

// Loads the named asset within the call. When this happens during another load, it goes through
// LoadAuto again and counts towards the depth limit there.
Object* AssetBundleManager::ResolveNamedAsset(std::string_view name) {
    // The engine looks among the built-in resources itself, and reports a missing name with the asset that names it.
    const Qom3AssetInfo* record = FindAssetInfo(name);
    if (!record || record->mSourceType == SourceType::Resources) return nullptr;

    const LoadedAsset loaded = Load(name);
    if (!loaded.raw()) return loaded.object();
    // A field can only hold an object of the engine.
    if (const auto* text = dynamic_cast<const RawAsset_Text*>(loaded.raw().get())) return text->asset.Get();
    // Raw bytes with no text asset behind them are copied into a new one that carries the same
    // name.
    const AssetRef<TextAsset> copy = MakeAsset<TextAsset>(std::string(loaded.raw()->bytes()));
    copy->SetName(std::string(loaded.raw()->name()));
    return copy.Get();
}

Shader* AssetBundleManager::ABLoadShader(std::string_view file) { return Load<Shader>(file); }

Texture* AssetBundleManager::ABLoadTexture(std::string_view file) { return Load<Texture>(file); }

AnimatorController* AssetBundleManager::ABLoadRuntimeAnimator(std::string_view file) {
    return Load<AnimatorController>(file);
}

Material* AssetBundleManager::ABLoadMaterial(std::string_view file) { return Load<Material>(file); }

// Starts no load: the result is empty for an unknown name and for one that has no live asset.
LoadedAsset AssetBundleManager::GetAsset(std::string_view name) {
    const Qom3AssetInfo* record = FindAssetInfo(name);
    return record ? record->GetValidAsset() : LoadedAsset();
}

bool AssetBundleManager::MarkCache(std::string_view name, bool cached) {
    // Asked first because the record is dereferenced right after the lookup.
    if (!Exists(name)) {
        FWDebugUtil::LogError("MarkCache failed : {0}", name);
        return false;
    }
    Qom3AssetInfo& record = *FindAssetInfo(name);
    // A failed record is not marked, and the false result keeps Cache and CacheAsync from loading
    // it.
    if (record.failed()) return false;
    record.SetCacheState(cached);
    return true;
}

LoadedAsset AssetBundleManager::Cache(std::string_view name) {
    // The mark is set before the load, so the record already carries it at Commit.
    if (!MarkCache(name, true)) return {};
    const ABStackWrap timer(name, "AssetBundleManager.Cache");
    return LoadAuto(name, Form::AsItIs);
}

bool AssetBundleManager::CacheAsync(std::string_view name) {
    if (!MarkCache(name, true)) return false;
    // The request is not kept, so true means that the name was marked and the load asked for, not
    // that it has finished.
    LoadAsync(name);
    return true;
}

void AssetBundleManager::CacheAllAsync(std::string_view dir) {
    // The results are ignored, so one name that cannot be cached does not stop the others.
    for (const std::string& name : GetFiles(dir)) CacheAsync(name);
}

bool AssetBundleManager::DestroyAsset(std::string_view fileUri) {
    Qom3AssetInfo* record = FindAssetInfo(fileUri);
    if (!record) return true;
    // A load still in flight would commit its result to the closed record. False tells the caller
    // that nothing was destroyed; an unknown name counts as success.
    if (AssetBundleWorker::FindRequest(*record)) return false;
    // Taken before Close, so that there is still an object to destroy once the record is closed.
    const LoadedAsset loaded = record->GetValidAsset();
    record->Close();
    DestroyNow(loaded.object());
    return true;
}

void AssetBundleManager::DestroyAsset(Object* object) { DestroyNow(object); }

}  // namespace veldrane::Orlin
