/*
 * Tracks the loads in flight on one scene object and brings finished reads back from the loader
 * threads. PostBundleRequest and PostDataRequest enter a request in activeRequests, where
 * FindRequest lets a later caller share it; a data request then goes to the threads, a bundle
 * request to the list that the manager steps. Once a frame the routine completes some finished
 * reads and then calls the manager, which shares these lists as a friend. Init must come before
 * the posting calls, which use the instance without asking whether it exists.
 */
#include "assets/AssetBundleWorker.h"

#include "assets/AssetBundleManager.h"
#include "assets/loading/BundleRequest.h"
#include "assets/loading/DataRequest.h"
#include "assets/loading/LoaderThreads.h"

namespace veldrane::Orlin {
namespace {

// Of reads finished in a frame. Making a texture is slow enough to show.
constexpr int kBudgetWhileStarting = 100;
constexpr int kBudgetInGame = 2;

const RegisteredType<AssetBundleWorker> kAssetBundleWorkerType;

}  // namespace

void AssetBundleWorker::Describe(Type<AssetBundleWorker>& type) { type.Base<Behaviour>(); }

AssetBundleWorker::AssetBundleWorker() = default;
AssetBundleWorker::~AssetBundleWorker() = default;

void AssetBundleWorker::Init() {
    if (mInstance) return;
    AssetBundleWorker& worker = GameObject::Create("AssetBundleWorker").AddComponent<AssetBundleWorker>();
    mInstance = worker;
    worker.mThreads = std::make_unique<LoaderThreads>();
    worker.StartRoutine(worker.WorkUpdateProc());
}

void AssetBundleWorker::OnDestroy() {
    // The destruction of any other worker leaves the pending work of the instance alone.
    if (mInstance != this) return;
    DropPendingWork();
    mInstance = nullptr;
}

void AssetBundleWorker::Reset() {
    if (!mInstance) return;
    mInstance->DropPendingWork();
    mInstance->mThreads = std::make_unique<LoaderThreads>();
}

void AssetBundleWorker::DropPendingWork() {
    // mThreads stays null from here, so Reset makes new threads before the next DoUpdateMain.
    mThreads.reset();
    AssetBundleManager::DropAssetRefRequests();
    bundleRequests.clear();
    // Abandon leaves each request done, empty and without a record, so a caller that polls it
    // stops waiting and its Release returns early.
    for (const auto& [record, request] : std::exchange(activeRequests, {})) request->Abandon();
}

void AssetBundleWorker::EnableWork2(bool enabled) {
    if (mInstance) mInstance->mThreads->EnableWork2(enabled);
}

void AssetBundleWorker::Flush(int count) {
    if (!mInstance) return;
    while (count > 0 && mInstance->mThreads->ReadOneHere()) --count;
    mInstance->DoUpdateMain();
}

void AssetBundleWorker::WaitForReads() {
    if (mInstance) mInstance->mThreads->WaitUntilIdle();
}

RequestPtr AssetBundleWorker::FindRequest(const Qom3AssetInfo& assetInfo) {
    if (!mInstance) return nullptr;
    const auto found = mInstance->activeRequests.find(&assetInfo);
    return found == mInstance->activeRequests.end() ? nullptr : found->second;
}

RequestPtr AssetBundleWorker::PostBundleRequest(std::shared_ptr<BundleRequest> request) {
    // This replaces the record's entry, which is why DoLoadAsync looks for an active request
    // first.
    mInstance->activeRequests[request->mAssetInfo] = request;
    mInstance->bundleRequests.push_back(request);
    return request;
}

void AssetBundleWorker::PostRead(std::shared_ptr<DataRequest> request) {
    mInstance->mThreads->Post(std::move(request));
}

RequestPtr AssetBundleWorker::PostDataRequest(std::shared_ptr<DataRequest> request) {
    mInstance->activeRequests[request->mAssetInfo] = request;
    mInstance->mThreads->Post(request);
    return request;
}

Routine AssetBundleWorker::WorkUpdateProc() {
    while (true) {
        co_yield kNextFrame;
        DoUpdateMain();
        AssetBundleManager::DoUpdateRequests();
    }
}

void AssetBundleWorker::DoUpdateMain() {
    // In game, five finished reads take three passes: 2, 2 and 1.
    const int budget = AssetBundleManager::IsAnyLoading() ? kBudgetWhileStarting : kBudgetInGame;
    for (int taken = 0; taken < budget; ++taken) {
        const std::shared_ptr<DataRequest> request = mThreads->TakeFinished();
        if (!request) return;
        // A request from PostRead is not in the table, and its record may have another request
        // there, which must stay.
        if (const auto active = activeRequests.find(request->mAssetInfo);
            active != activeRequests.end() && active->second == request) {
            activeRequests.erase(active);
        }
        request->Complete();
    }
}

}  // namespace veldrane::Orlin
