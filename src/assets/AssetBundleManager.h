// Finds any asset of the game by name, whatever holds it, and loads it at once or in the background. Names have no
// extension and no case, and one that failed to load stays failed. Main thread only.
#pragma once

#include "assets/Request.h"
#include "assets/package/PackageInfo.h"
#include "assets/table/AssetTable.h"
#include "platform/core/Hook.h"
#include "platform/core/StringMap.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Routine.h"

#include <any>
#include <chrono>

namespace veldrane {
class AnimatorController;
class Bundle;
class Material;
class Shader;
class Texture;
}  // namespace veldrane

namespace veldrane::Orlin {

class BundleRequest;

// A loose bundle. It stays open for the whole run.
struct AssetBundleInfo {
    std::string fileUri;
    std::string name;
    std::shared_ptr<Bundle> bundle;
    std::vector<std::string> mAssetNames;
};

// What a caller keeps about an object for as long as it goes on asking.
struct ObjectValueCache {
    Ref<Object> asset;
    std::string name;
    std::any data;
    int64_t frame = 0;
};

class AssetBundleManager {
public:
    // ---- The table

    static constexpr std::string_view updateGameBundleName = "game_update.bytes";
    static constexpr std::string_view updateGCloudBundleName = "gcloud_update.bytes";

    // Builds the table, once. Bundles come before packages, and for each the update folder before the archive.
    static void Init();
    // Ends pending requests with nothing, closes everything, and allows a new Init.
    static void Free();
    // Forgets the update folder.
    static void Clear();

    // True also for a built-in resource, or an unknown name, once a load has asked for it.
    static bool Exists(std::string_view file);
    // The names under a folder, at any depth, sorted.
    static std::vector<std::string> GetFiles(std::string_view dir);
    // An unknown name is entered as a built-in resource. Null before Init.
    static Qom3AssetInfo* GetAssetInfo(std::string_view file);
    static void ValidateAssetInfos();
    static void UnloadAssetBundle(std::string_view bundleName);
    // Whether it is one of the updater's bundles, which never enter the table.
    static bool CheckIgnoreBundle(std::string_view name);
    // prefix + file, joined once and kept for the whole run.
    static const std::string& CacheConcat(std::string_view prefix, std::string_view file);
    static bool CheckASSETS_PREFIX(std::string_view name);

    // ---- Packages

    // Opens what it is given: pass a file of the update folder through VerifiedUpdateFile first.
    static std::optional<PackageInfo> OpenPkg(const std::string& file);
    static std::optional<PackageInfo> OpenPkgInAssets(const std::string& pkgFileName);
    // Adds the names that the table lacks. `index` is the package's place in the caller's list.
    static void LoadPkg(AssetTable& assetInfos, const PackageInfo& packageInfo, int index);
    static RawData LoadPackageRaw(const Qom3AssetInfo& assetInfo);
    // Null, and logged unless there is not even a header, when the bytes are no package texture.
    static AssetRef<Texture> LoadTexture(std::string_view file, std::string_view data);
    // One whose pixels stay in the package until it is drawn, and are read from there each time the device needs them.
    // It keeps `content` until the device has its first pixels.
    static AssetRef<Texture> LoadPackageTexture(const Qom3AssetInfo& assetInfo, RawData content);

    // ---- Loading at once. What nothing holds in an AssetRef goes with the next unload of unused assets.

    // `AsRaw` wraps a text asset in a RawAsset, and fails the name of any other object of the engine.
    enum class Form { AsItIs, AsRaw };
    static LoadedAsset Load(std::string_view name, Form form = Form::AsItIs);
    // A T*, or a shared pointer for RawAsset. Null also when the asset is of another kind.
    template <class T>
    static auto Load(std::string_view name) {
        return Load(name, std::same_as<T, RawAsset> ? Form::AsRaw : Form::AsItIs).template As<T>();
    }
    static Shader* ABLoadShader(std::string_view file);
    static Texture* ABLoadTexture(std::string_view file);
    static AnimatorController* ABLoadRuntimeAnimator(std::string_view file);
    static Material* ABLoadMaterial(std::string_view file);

    // The object that is loaded already, if any.
    static LoadedAsset GetAsset(std::string_view name);
    template <class T>
    static auto GetAsset(std::string_view name) {
        return GetAsset(name).template As<T>();
    }

    // A cached name keeps its object loaded. False for an unknown or failed name.
    static bool MarkCache(std::string_view name, bool cached);
    static LoadedAsset Cache(std::string_view name);
    static bool CacheAsync(std::string_view name);
    static void CacheAllAsync(std::string_view dir);

    // False, and nothing happens, while the name is loading in the background.
    static bool DestroyAsset(std::string_view fileUri);
    static void DestroyAsset(Object* object);

    // ---- Files: raw files of packages and built-in texts, never a loose bundle's. A missing one is not logged, and
    // the table is left as it is.

    static std::optional<std::string> LoadText(std::string_view file);
    static std::optional<std::string> LoadBytes(std::string_view file);
    static RawData LoadRaw(std::string_view file);
    // These look for file + extension in the replacement folder "res/" first.
    static std::optional<std::string> ABLoadText(std::string_view file, std::string_view extension);
    static std::optional<std::string> ABLoadBytes(std::string_view file, std::string_view extension);
    static RawData ABLoadRaw(std::string_view file, std::string_view extension);
    // When the replacement file was written; the earliest time there is when there is none.
    static std::chrono::system_clock::time_point GetFileTime(std::string_view file, std::string_view extension);
    // Without the empty lines. None for none.
    static std::optional<std::vector<std::string>> ABLoadLines(std::optional<std::string_view> bytes);

    // ---- Loading in the background, once AssetBundleWorker::Init has run

    // Null before Init.
    static RequestPtr LoadAsync(std::string_view file);
    // Finishes the request at once, unless a loader thread reads it or it has to wait for the assets that it names.
    static RequestPtr LoadAsyncBoost(std::string_view file);
    // Whether LoadAsyncBoost loads it on the main thread, at once: anything but a package's own data and pictures,
    // which the loader threads read.
    static bool BoostLoadsAtOnce(std::string_view file);
    // What loading it at once reads on the main thread, in bytes: the size of its file in its package, and 0 when that
    // is not known (a built-in resource, an asset of a loose bundle) or it is loaded already.
    static int64_t AtOnceBytes(std::string_view file);
    // Has a loader thread open a package's bundle and read and check its entries, so that a load at once of the name
    // that follows only decodes them. Null when there is nothing to read ahead: no bundle of a package, one that lies
    // compressed in it, or one loaded already. What was read and not loaded goes with DropReadAheads.
    static RequestPtr ReadAhead(std::string_view file);
    static void DropReadAheads() { ReadAheads().clear(); }
    static bool CheckAsyncRequest(std::string_view uri);
    static int RequestCount();
    // True until the application has started; the budgets of a frame are large meanwhile.
    static bool IsAnyLoading();

    // Posts an unload, which starts once no request is active.
    static void UnloadUnusedAssets();
    static bool UnloadUnusedAssetsPosted() { return mPostUnloadUnusedAssets; }
    // Ends when no unload is posted.
    static Routine WaitForUnloadUnusedAssets();
    // During a scene load or a posted unload. The pools release nothing then.
    static bool IsAssetUnsafe() { return mPostUnloadUnusedAssets || (isSceneLoading && isSceneLoading()); }
    // Whether a scene is loading, which only the scene loader knows.
    static inline Hook<bool()> isSceneLoading{"AssetBundleManager::isSceneLoading"};

    // While set, requests that have not started yet are loaded within the frame, and new ones are counted.
    static inline bool mForceSync = false;
    static inline int mForceSyncCount = 0;
    // Goes up with every load from a source.
    static inline int mLoadCount = 0;
    // The embedded bundles that are open at this moment.
    static inline StringMap<int> mAssetBundlesLoaded;

    // ---- The value cache

    // Valid until the next frame.
    static ObjectValueCache& GetValueCache(Object& object);
    static void ClearCacheValue();

private:
    friend class AssetBundleWorker;
    friend class BundleRequest;
    friend class BundleRead_Request;
    friend class Qom3ContextStruct;

    static bool DoInit();
    static void DoFree();
    static Qom3AssetInfo* FindAssetInfo(std::string_view name);

    static LoadedAsset LoadAuto(std::string_view name, Form form);
    static LoadedAsset LoadSync(Qom3AssetInfo& assetInfo, Form form);
    // Null, too, once the bundle has been unloaded.
    static Bundle* LooseBundleOf(const Qom3AssetInfo& assetInfo);
    static const std::string& NameInBundle(const Qom3AssetInfo& assetInfo);
    static LoadedAsset LoadPackage(Qom3AssetInfo& assetInfo);
    static AssetRef<Object> LoadEmbeddedBundle(Qom3AssetInfo& assetInfo);
    static const PackageInfo& PackageOf(const Qom3AssetInfo& assetInfo);
    // `owner`, when given, keeps `data` alive.
    static AssetRef<Texture> MakeTexture(std::string_view file, std::string_view data,
                                         std::function<std::string()> reader, std::shared_ptr<const void> owner = {});
    static Object* ResolveNamedAsset(std::string_view name);
    static void OnAssetBundleLoad(const Qom3AssetInfo& assetInfo);
    static void OnAssetBundleUnload(const Qom3AssetInfo& assetInfo);

    static RequestPtr DoLoadAsync(Qom3AssetInfo& assetInfo);
    static RequestPtr LoadPackageAsync(Qom3AssetInfo& assetInfo);
    static void DoUpdateRequests();
    // True while the engine unloads, when nothing else may be stepped.
    static bool UpdateUnload();
    static void UpdateBundleRequest();
    static void PostProcessBundleRequest(const std::shared_ptr<BundleRequest>& request);
    // True when the request now waits for the assets that its template or material names.
    static bool AddAssetRefRequest(const std::shared_ptr<BundleRequest>& request);
    static void UpdateAssetRefRequest();
    static void DropAssetRefRequests();
    static void UpdateValueCache();

    static inline bool mForceInit1st = false;
    // The bundles that loader threads have read ahead, until a load at once takes them. Never freed, since a scene's
    // load that the end of the process cuts short lets go of them while the statics end.
    static std::unordered_map<const Qom3AssetInfo*, std::shared_ptr<Bundle>>& ReadAheads();
    static inline std::optional<AssetTable> mPkgAssetInfosDic;
    // The records of the build, sorted by name.
    static inline std::vector<const Qom3AssetInfo*> mResAssetInfos;
    static inline std::vector<AssetBundleInfo> mAssetBundleInfos;
    // The loader threads read it, so it changes only while they have no work.
    static inline std::vector<PackageInfo> mPackageInfos;
    static inline bool mPostUnloadUnusedAssets = false;
    // Set while the engine unloads.
    static inline AsyncOperation<bool> mUnloadUnusedAssets;
};

}  // namespace veldrane::Orlin
