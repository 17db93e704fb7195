// Requests for a file of a package: a loader thread reads the bytes, and the main thread makes the asset of them.
#pragma once

#include "assets/Request.h"

#include <memory>

namespace veldrane {
class Bundle;
}

namespace veldrane::Orlin {

class DataRequest : public Request {
public:
    // On any thread. It touches nothing but the content.
    virtual void OnWork();
    // On the main thread, after OnWork. It leaves the request done whatever happens, and gives the buffer back.
    virtual void Complete();

protected:
    virtual LoadedAsset OnMain(RawData content) = 0;
    void Clear() override;

private:
    // Not valid until it has been read, nor when that failed.
    RawData mContent;
};

class RawAsset_Request final : public DataRequest {
    LoadedAsset OnMain(RawData content) override;
    void OnDispose() override;
};

class Texture2D_Request final : public DataRequest {
    LoadedAsset OnMain(RawData content) override;
    void OnDispose() override;
};

// Opens a bundle of a package on a loader thread and reads and checks its entries there, for a load at once of its name
// that follows, which then only decodes them. It loads nothing itself: it hands the bundle to the manager.
class BundleRead_Request final : public DataRequest {
public:
    void OnWork() override;
    void Complete() override;

    // Set on the main thread before it is posted.
    std::string mFileUri;
    int64_t mOffset = 0;

private:
    LoadedAsset OnMain(RawData) override { return {}; }
    void Clear() override;
    void OnDispose() override;

    std::shared_ptr<Bundle> mBundle;
};

}  // namespace veldrane::Orlin
