// The manager's waits for the assets that a loaded template or material names, which are loaded before it is committed.
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleWorker.h"
#include "assets/CacheList.h"
#include "assets/loading/BundleRequest.h"
#include "assets/prefabs/MaterialRef.h"
#include "assets/prefabs/PrefabRef.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Text.h"

#include <algorithm>
#include <unordered_set>

namespace veldrane::Orlin {
namespace {

// Holds back a loaded request, mSource, until the requests for the assets that it names are done.
struct PrefabRefRequest {
    // mIndex only moves forward, so a call goes on from the first request not yet seen done. With
    // three requests and the second pending it stops at 1, even if the third is done.
    bool IsOver() {
        while (mIndex < mRequests.size() && mRequests[mIndex]->IsDone()) ++mIndex;
        return mIndex == mRequests.size();
    }

    std::shared_ptr<BundleRequest> mSource;
    std::vector<RequestPtr> mRequests;
    // Of the first that has not been seen done.
    size_t mIndex = 0;
};

std::vector<std::shared_ptr<PrefabRefRequest>> mAssetRefRequests;
CacheList<PrefabRefRequest> mCacheAssetRefRequests(20);

// Gives back the reference that LoadAsync handed out for each dependency. The fields are reset
// here because the free list hands the object out again as it is.
void Recycle(std::shared_ptr<PrefabRefRequest> wait) {
    for (const RequestPtr& request : wait->mRequests) request->Release();
    wait->mRequests.clear();
    wait->mSource = nullptr;
    wait->mIndex = 0;
    mCacheAssetRefRequests.Put(std::move(wait));
}

// The load type of the record and the component found must agree before any names are taken.
std::vector<std::string> NamedAssets(Qom3AssetInfo& record, Object& loaded) {
    record.VerifyLoadType(&loaded);
    std::vector<std::string> names;
    const MaterialRef* material = loaded.As<MaterialRef>();
    if (material && record.mLoadType == LoadType::MaterialRef) {
        // Without a material, the one beside the asset is meant: "a/b.asset" gives "a/b.mat".
        if (!material->m_Material) names.push_back(ReplaceAll(record.name, ".asset", ".mat"));
        for (const MaterialRef::TextureData& texture : material->m_Textures) names.push_back(texture.mValue);
    }
    const PrefabRef* prefab = PrefabRef::On(&loaded);
    if (prefab && record.mLoadType == LoadType::PrefabRef) {
        for (const PrefabRef::ObjData& entry : prefab->m_ObjData) names.push_back(entry.FullName());
    }
    return names;
}

// Whether `request` is `target`, or cannot finish before it.
bool WaitsFor(const Request& request, const Request& target, std::unordered_set<const Request*>& seen) {
    if (&request == &target) return true;
    const auto wait = std::ranges::find(mAssetRefRequests, &request,
                                        [](const auto& item) -> const Request* { return item->mSource.get(); });
    // A request that no wait holds back cannot lead to the target. One seen before is not followed
    // again, which ends the search in a loop.
    if (wait == mAssetRefRequests.end() || !seen.insert(&request).second) return false;
    return std::ranges::any_of((*wait)->mRequests,
                               [&](const RequestPtr& inner) { return WaitsFor(*inner, target, seen); });
}

// Asked again after each finished wait, with the list already shorter. In game, 30 waits let five
// finish in a pass, but 21 let only two, as 20 remain after the first.
int FinishLimit() {
    if (AssetBundleManager::IsAnyLoading()) return 100;
    return mAssetRefRequests.size() <= 20 ? 2 : 5;
}

}  // namespace

bool AssetBundleManager::AddAssetRefRequest(const std::shared_ptr<BundleRequest>& request) {
    if (!request->asset()) return false;
    std::shared_ptr<PrefabRefRequest> wait = mCacheAssetRefRequests.Get();
    for (const std::string& name : NamedAssets(*request->mAssetInfo, *request->asset())) {
        RequestPtr dependency = LoadAsync(name);
        if (!dependency) continue;
        // A wait that came back to this request would never end. The commit reports the name instead.
        if (std::unordered_set<const Request*> seen; WaitsFor(*dependency, *request, seen)) {
            // Gives back the reference without Release, which could recycle the request while it
            // is still being processed: an asset that names itself gets its own request here,
            // already done.
            --dependency->RefCount;
        } else {
            wait->mRequests.push_back(std::move(dependency));
        }
    }
    if (wait->mRequests.empty()) {
        Recycle(std::move(wait));
        return false;
    }
    // The request was done. Taking that back keeps its callers polling until UpdateAssetRefRequest
    // commits it.
    request->mIsDone = false;
    wait->mSource = request;
    mAssetRefRequests.push_back(std::move(wait));
    return true;
}

void AssetBundleManager::UpdateAssetRefRequest() {
    int finished = 0;
    for (size_t index = 0; index < mAssetRefRequests.size();) {
        // A copy, so the wait outlives its removal from the list below.
        std::shared_ptr<PrefabRefRequest> wait = mAssetRefRequests[index];
        if (!wait->IsOver()) {
            ++index;
            continue;
        }
        // The next wait moves into this place, so index stays.
        std::erase(mAssetRefRequests, wait);
        BundleRequest& source = *wait->mSource;
        // Done and out of the table before Commit, so an exception there leaves no caller waiting
        // for ever.
        source.mIsDone = true;
        AssetBundleWorker::mInstance->activeRequests.erase(source.mAssetInfo);
        try {
            source.mResult = source.mAssetInfo->Commit(source.mResult);
        } catch (const std::exception& error) {
            FWDebugUtil::LogError("PrefabRef error : {0}", ExceptionText(error));
        }
        Recycle(std::move(wait));
        if (++finished >= FinishLimit()) return;
    }
}

void AssetBundleManager::DropAssetRefRequests() {
    for (std::shared_ptr<PrefabRefRequest>& wait : std::exchange(mAssetRefRequests, {})) Recycle(std::move(wait));
}

}  // namespace veldrane::Orlin
