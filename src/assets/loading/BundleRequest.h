// A request that the engine's own operations carry out: for a built-in resource, an asset of a loose bundle, or a
// bundle embedded in a package. The manager steps it once a frame.
#pragma once

#include "assets/Request.h"
#include "platform/scene/Bundle.h"

namespace veldrane::Orlin {

class BundleRequest final : public Request {
public:
    enum class State : uint8_t {
        // Loaded, and no longer stepped.
        None,
        ResourcesWait,
        ResourcesLoad,
        BundleWait,
        BundleCreate,
        BundleLoad,
        AssetFileWait,
        AssetFileLoad,
    };

    // True when it started an operation that is done already, so that another step is worthwhile at once.
    bool Step();
    // Loads within the call, and gives up whatever was under way.
    void LoadRequestSync(std::string_view label);
    // The embedded bundle, while the request has it open.
    std::shared_ptr<Bundle> CreatedBundle() const;

    void Abandon() override;

    State mIsState = State::None;

private:
    void Clear() override;
    void OnDispose() override;

    bool StartResourceLoad();
    bool StartBundleCreation();
    bool StartBundleLoad();
    bool StartAssetFileLoad();
    // Finishes the request with that object, or with none.
    void LoadAsset(const AssetRef<Object>& object);
    void CloseBundle(bool destroyLoadedAssets);

    AsyncOperation<std::shared_ptr<Bundle>> mBundleReq;
    AsyncOperation<AssetRef<Object>> mAssetReq;
};

}  // namespace veldrane::Orlin
