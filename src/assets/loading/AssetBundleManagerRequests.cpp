// The manager's loads in the background: making and sharing requests, and the pass that steps them once a frame.
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleWorker.h"
#include "assets/loading/BundleRequest.h"
#include "assets/loading/DataRequest.h"
#include "assets/loading/RequestCache.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"

namespace veldrane::Orlin {
namespace {

// Calls of Step in one pass, not requests: one request can use up several.
constexpr int kVisitsWhileStarting = 100;
constexpr int kVisitsInGame = 10;

// The answer for a name that needs no loading.
class RequestDone final : public Request {
public:
    // The request is done from the start and is not entered in activeRequests, so callers do not
    // share it.
    static RequestPtr With(Qom3AssetInfo& assetInfo, LoadedAsset result) {
        const std::shared_ptr<RequestDone> request = RequestCache<RequestDone>::GetRequest(assetInfo);
        request->mResult = std::move(result);
        request->mIsDone = true;
        return request;
    }

private:
    void OnDispose() override { RequestCache<RequestDone>::PutRequest(*this); }
};

// The state tells which kind of load the request starts with.
std::shared_ptr<BundleRequest> GetBundleRequest(Qom3AssetInfo& assetInfo, BundleRequest::State state) {
    std::shared_ptr<BundleRequest> request = RequestCache<BundleRequest>::GetRequest(assetInfo);
    request->mIsState = state;
    return request;
}

// In game, a backlog of 10 gives BelowNormal, 20 gives Normal and 30 gives High. During the start
// it is High whatever the backlog.
LoadingPriority PriorityFor(size_t backlog) {
    if (AssetBundleManager::IsAnyLoading() || backlog >= 30) return LoadingPriority::High;
    return backlog >= 20 ? LoadingPriority::Normal : LoadingPriority::BelowNormal;
}

}  // namespace

// Null for a name without a record. A failed name gets a request that is done and empty, so a
// caller can poll it like any other.
RequestPtr AssetBundleManager::LoadAsync(std::string_view file) {
    Qom3AssetInfo* record = GetAssetInfo(file);
    if (!record) return nullptr;
    if (record->failed()) return RequestDone::With(*record, {});
    if (LoadedAsset live = record->GetValidAsset()) return RequestDone::With(*record, std::move(live));
    return DoLoadAsync(*record);
}

RequestPtr AssetBundleManager::DoLoadAsync(Qom3AssetInfo& assetInfo) {
    if (RequestPtr active = AssetBundleWorker::FindRequest(assetInfo)) {
        // Each caller that shares the request owes it one Release.
        active->AddRef();
        return active;
    }
    if (mForceSync) ++mForceSyncCount;
    if (mUnloadUnusedAssets) FWDebugUtil::LogNote("Inner UnloadUnusedAssets LoadAsync {0}", assetInfo.name);
    ++mLoadCount;

    using enum BundleRequest::State;
    switch (assetInfo.mSourceType) {
        case SourceType::Resources:
            return AssetBundleWorker::PostBundleRequest(GetBundleRequest(assetInfo, ResourcesWait));
        case SourceType::AssetBundle:
            return AssetBundleWorker::PostBundleRequest(GetBundleRequest(assetInfo, AssetFileWait));
        case SourceType::Package: return LoadPackageAsync(assetInfo);
    }
    FWDebugUtil::LogError("PkgBundleMgr.Load : bad source type {0} ", static_cast<int>(assetInfo.mSourceType));
    return nullptr;
}

RequestPtr AssetBundleManager::LoadPackageAsync(Qom3AssetInfo& assetInfo) {
    switch (assetInfo.mFileType) {
        case Qom3FileType::Raw:
            return AssetBundleWorker::PostDataRequest(RequestCache<RawAsset_Request>::GetRequest(assetInfo));
        case Qom3FileType::Texture2D:
            return AssetBundleWorker::PostDataRequest(RequestCache<Texture2D_Request>::GetRequest(assetInfo));
        case Qom3FileType::AssetBundle: {
            std::shared_ptr<BundleRequest> request = GetBundleRequest(assetInfo, BundleRequest::State::BundleWait);
            if (PackageOf(assetInfo).InPlaceOffset(assetInfo.mFileData)) {
                return AssetBundleWorker::PostBundleRequest(std::move(request));
            }
            // Nothing is committed, so the name does not fail.
            request->mIsDone = true;
            return request;
        }
    }
    // Reached only by a file type without a case above. The answer is done and empty.
    return RequestDone::With(assetInfo, {});
}

// Finishes a bundle request within the call, but not the assets that it names: if there are some
// to wait for, the returned request is not done yet. Raw files and textures from a package stay
// with the loader threads, and their request is returned as it is.
RequestPtr AssetBundleManager::LoadAsyncBoost(std::string_view file) {
    const RequestPtr request = LoadAsync(file);
    const auto bundleRequest = std::dynamic_pointer_cast<BundleRequest>(request);
    // One that is no longer stepped has been loaded, and waits for the assets that it names.
    if (!bundleRequest || bundleRequest->mIsState == BundleRequest::State::None) return request;

    bundleRequest->LoadRequestSync("LoadAsyncBoost: LoadSync");
    // Taken off the list so that UpdateBundleRequest does not step and post-process it a second
    // time.
    std::erase(AssetBundleWorker::mInstance->bundleRequests, bundleRequest);
    PostProcessBundleRequest(bundleRequest);
    return request;
}

// Whether LoadAsyncBoost would do the load within the call. That leaves out raw files and textures
// in a package, names already live and unknown names.
bool AssetBundleManager::BoostLoadsAtOnce(std::string_view file) {
    const Qom3AssetInfo* record = FindAssetInfo(file);
    if (!record || record->GetValidAsset()) return false;
    return record->mSourceType != SourceType::Package || record->mFileType == Qom3FileType::AssetBundle;
}

// The size of the file in its package, or 0 when the name is unknown, already live, from another
// source or without a known size.
int64_t AssetBundleManager::AtOnceBytes(std::string_view file) {
    const Qom3AssetInfo* record = FindAssetInfo(file);
    if (!record || record->GetValidAsset() || record->mSourceType != SourceType::Package) return 0;
    return PackageOf(*record).Size(record->mFileData).value_or(0);
}

std::unordered_map<const Qom3AssetInfo*, std::shared_ptr<Bundle>>& AssetBundleManager::ReadAheads() {
    // Never deleted, so the bundles left in it are not destroyed during static destruction at
    // exit.
    static auto* const bundles = new std::unordered_map<const Qom3AssetInfo*, std::shared_ptr<Bundle>>;
    return *bundles;
}

// Starts a read for a bundle inside a package. It is posted with PostRead, so FindRequest and
// RequestCount do not see it, and a LoadAsync for the same name makes a request of its own. Null
// means that there is nothing to read ahead or no worker to do it.
RequestPtr AssetBundleManager::ReadAhead(std::string_view file) {
    Qom3AssetInfo* record = FindAssetInfo(file);
    if (!record || record->GetValidAsset() || record->mSourceType != SourceType::Package ||
        record->mFileType != Qom3FileType::AssetBundle || !AssetBundleWorker::mInstance) {
        return nullptr;
    }
    const PackageInfo& package = PackageOf(*record);
    const std::optional<int64_t> offset = package.InPlaceOffset(record->mFileData);
    if (!offset) return nullptr;
    const std::shared_ptr<BundleRead_Request> request = RequestCache<BundleRead_Request>::GetRequest(*record);
    // The place of the bundle has to be filled in before the post, since a loader thread may take
    // the request up at once.
    request->mFileUri = package.fileUri;
    request->mOffset = *offset;
    AssetBundleWorker::PostRead(request);
    return request;
}

bool AssetBundleManager::CheckAsyncRequest(std::string_view uri) {
    const Qom3AssetInfo* record = FindAssetInfo(uri);
    return record && AssetBundleWorker::FindRequest(*record);
}

// Includes loaded requests that wait for the assets they name, as these stay in the table until
// they are committed.
int AssetBundleManager::RequestCount() {
    const AssetBundleWorker* worker = AssetBundleWorker::mInstance.Get();
    return worker ? static_cast<int>(worker->activeRequests.size()) : 0;
}

bool AssetBundleManager::IsAnyLoading() { return !GameGlobal::IsAppStarted; }

// Only posts the wish. UpdateUnload starts the unload in a later pass, once no request is in
// flight.
void AssetBundleManager::UnloadUnusedAssets() {
    mPostUnloadUnusedAssets = true;
    FWDebugUtil::LogNote("[PkgBundleMgr]UnloadUnusedAssets post");
}

void AssetBundleManager::DoUpdateRequests() {
    // While the engine unloads, bundle requests, waits and the value cache all stand still.
    if (UpdateUnload()) return;
    // An exception ends the pass for this frame only. One from the bundle requests also skips the
    // waits and the value cache until the next frame.
    try {
        UpdateBundleRequest();
        UpdateAssetRefRequest();
        UpdateValueCache();
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("PkgBundleMgr.UpdateRequests error : {0}", ExceptionText(error));
    }
}

// Returns true while the engine's unload runs, which holds up the rest of the pass. Before it
// starts the result is false, because the requests in flight must go on to finish or the count
// would never reach zero.
bool AssetBundleManager::UpdateUnload() {
    if (!mPostUnloadUnusedAssets) return false;
    if (!mUnloadUnusedAssets) {
        if (RequestCount() > 0) return false;
        ClearCacheValue();
        mUnloadUnusedAssets = Resources::UnloadUnusedAssets();
        FWDebugUtil::LogNote("Resources.UnloadUnusedAssets, wait");
    }
    if (!mUnloadUnusedAssets.IsDone()) return true;
    // Both marks are cleared together; with the post left standing, the next pass would start
    // another unload.
    mUnloadUnusedAssets = {};
    mPostUnloadUnusedAssets = false;
    FWDebugUtil::LogNote("Resources.UnloadUnusedAssets, done");
    return false;
}

void AssetBundleManager::UpdateBundleRequest() {
    // By index: a request that finishes appends the requests for the assets that it names.
    std::vector<std::shared_ptr<BundleRequest>>& requests = AssetBundleWorker::mInstance->bundleRequests;
    const int budget = IsAnyLoading() ? kVisitsWhileStarting : kVisitsInGame;
    size_t count = requests.size();
    size_t index = 0;
    for (int visits = 0; visits < budget && index < count; ++visits) {
        const std::shared_ptr<BundleRequest> request = At(requests, static_cast<long long>(index));
        // A step that got somewhere is followed by another on the same request, and each costs a
        // visit. One that advances three times and then finishes uses 4 of the 10 visits in game.
        if (request->Step()) continue;
        if (request->IsDone()) {
            ++mLoadCount;
            // The next request moves into this place, so index stays. The local copy keeps the
            // finished one alive.
            std::erase(requests, request);
            // Taken before the post-processing appends anything. If one of three requests finishes
            // and appends two, count is 2 and the new ones wait, unless another finish in this
            // pass takes the size again.
            count = requests.size();
            PostProcessBundleRequest(request);
        } else {
            // The backlog still includes the request just visited.
            Application::backgroundLoadingPriority = PriorityFor(requests.size());
            ++index;
        }
    }
}

// Commits the result now, or leaves that to UpdateAssetRefRequest when the asset names others that
// are still to be waited for. In that case the request stays in activeRequests, so callers go on
// sharing it.
void AssetBundleManager::PostProcessBundleRequest(const std::shared_ptr<BundleRequest>& request) {
    if (AddAssetRefRequest(request)) return;
    AssetBundleWorker::mInstance->activeRequests.erase(request->mAssetInfo);
    request->mResult = request->mAssetInfo->Commit(request->mResult);
}

Routine AssetBundleManager::WaitForUnloadUnusedAssets() {
    constexpr uint32_t kReminderMs = 5000;

    // Ends without waiting a frame when no unload is posted.
    if (!UnloadUnusedAssetsPosted()) co_return;
    FWDebugUtil::LogNote("[CoroutineTool]Waiting for UnloadUnusedAssets");
    uint32_t tick = Clock::TickCount();
    do {
        co_yield CoroutineTool::waitForEndOfFrame;
        if (Clock::TickCount() - tick > kReminderMs) {
            // Starts the interval again, so the reminder comes about every five seconds and not
            // each frame.
            tick = Clock::TickCount();
            FWDebugUtil::LogNote("Waiting for UnloadUnusedAssets long time : activeRequests.Count={0}", RequestCount());
        }
    } while (UnloadUnusedAssetsPosted());
}

}  // namespace veldrane::Orlin
