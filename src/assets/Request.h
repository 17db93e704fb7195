// A load in the background, shared by everyone who asks for the name meanwhile. Poll IsDone, read the result, and call
// Release once; after that the request may already serve another name.
#pragma once

#include "assets/table/LoadedAsset.h"

namespace veldrane::Orlin {

class Qom3AssetInfo;

class Request : public std::enable_shared_from_this<Request> {
public:
    virtual ~Request() = default;

    bool IsDone() const { return mIsDone; }
    // Requests have no priorities, and report no progress.
    int Priority() const { return 0; }
    float Progress() const { return 0; }

    // Null when the load failed or gave a raw asset. Hold it in an AssetRef to keep it past Release.
    Object* asset() const { return mResult.object(); }
    // Whatever was loaded. `data().raw()` is a package's raw file, or any text asset.
    const LoadedAsset& data() const { return mResult; }

    void AddRef() { ++RefCount; }
    // The last release of a finished request hands it on for reuse. One that is never released is simply freed.
    void Release();

    Qom3AssetInfo* mAssetInfo = nullptr;
    int RefCount = 0;

protected:
    friend class AssetBundleManager;
    friend class AssetBundleWorker;

    virtual void Clear();
    // Ends a request that the pipeline drops, with nothing.
    virtual void Abandon();
    // Puts the request on the free list of its kind.
    virtual void OnDispose() = 0;

    LoadedAsset mResult;
    bool mIsDone = false;
};

using RequestPtr = std::shared_ptr<Request>;

}  // namespace veldrane::Orlin
