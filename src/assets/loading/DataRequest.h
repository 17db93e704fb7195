// Requests for a file of a package: a loader thread reads the bytes, and the main thread makes the asset of them.
#pragma once

#include "assets/Request.h"

namespace veldrane::Orlin {

class DataRequest : public Request {
public:
    // On any thread. It touches nothing but the content.
    void OnWork();
    // On the main thread, after OnWork. It leaves the request done whatever happens, and gives the buffer back.
    void Complete();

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

}  // namespace veldrane::Orlin
