// The scene object that carries background loading: two loader threads that read package files, and a routine that
// finishes their reads and steps the other requests once a frame.
#pragma once

#include "assets/Request.h"
#include "platform/scene/Behaviour.h"

#include <unordered_map>

namespace veldrane::Orlin {

class BundleRequest;
class DataRequest;
class LoaderThreads;

class AssetBundleWorker final : public Behaviour {
public:
    static void Describe(Type<AssetBundleWorker>& type);
    AssetBundleWorker();
    ~AssetBundleWorker() override;

    static inline Ref<AssetBundleWorker> mInstance;

    static void Init();
    // Whether the second loader thread helps.
    static void EnableWork2(bool enabled);
    // Does up to `count` queued reads on this thread, then finishes as many reads as a frame would.
    static void Flush(int count);
    // Blocks until every queued file has been read, so that a run does not depend on the speed of the disk.
    static void WaitForReads();
    // Ends all pending requests with nothing, and starts the threads afresh.
    static void Reset();

    void OnDestroy() override;

private:
    friend class AssetBundleManager;

    static RequestPtr FindRequest(const Qom3AssetInfo& assetInfo);
    static RequestPtr PostBundleRequest(std::shared_ptr<BundleRequest> request);
    static RequestPtr PostDataRequest(std::shared_ptr<DataRequest> request);
    // A read for the manager's own use, which no one asking for the name shares.
    static void PostRead(std::shared_ptr<DataRequest> request);

    Routine WorkUpdateProc();
    void DoUpdateMain();
    void DropPendingWork();

    // One for each record that is loading.
    std::unordered_map<const Qom3AssetInfo*, RequestPtr> activeRequests;
    // In the order they were posted.
    std::vector<std::shared_ptr<BundleRequest>> bundleRequests;
    std::unique_ptr<LoaderThreads> mThreads;
};

}  // namespace veldrane::Orlin
