/*
 * Drives one request through the engine's asynchronous operations as a state machine. Step starts
 * the operation of a waiting state and moves to the matching loading state, where later calls poll
 * it until it is done. The embedded bundle takes two operations in a row, first opening the bundle
 * and then loading an asset from it. The steps end in LoadAsset, which stores the result, sets the
 * state to None and closes the bundle.
 */
#include "assets/loading/BundleRequest.h"

#include "assets/AssetBundleManager.h"
#include "assets/loading/LoadTimers.h"
#include "assets/loading/RequestCache.h"

namespace veldrane::Orlin {

using Manager = AssetBundleManager;

bool BundleRequest::Step() {
    switch (mIsState) {
        case State::ResourcesWait: return StartResourceLoad();
        case State::BundleWait: return StartBundleCreation();
        case State::AssetFileWait: return StartAssetFileLoad();
        // While the bundle is still opening, this gives false and leaves the state alone, so the
        // next Step polls again.
        case State::BundleCreate: return mBundleReq.IsDone() && StartBundleLoad();
        case State::ResourcesLoad:
        case State::BundleLoad:
        case State::AssetFileLoad:
            if (mAssetReq.IsDone()) LoadAsset(mAssetReq.Result());
            break;
        case State::None: break;
    }
    return false;
}

bool BundleRequest::StartResourceLoad() {
    // The flag is looked at in the three waiting states only, so an operation that has already
    // started is polled to its end. LoadRequestSync has finished the request by the time it
    // returns, so there is nothing more to step.
    if (Manager::mForceSync) {
        LoadRequestSync("[Boost sync]BundleRequest.State.ResourcesWait");
        return false;
    }
    const Qom3WorkFoo timer(mAssetInfo->name, "BundleRequest.State.ResourcesWait");
    mAssetReq = Resources::LoadAsync(mAssetInfo->name);
    mIsState = State::ResourcesLoad;
    return mAssetReq.IsDone();
}

bool BundleRequest::StartBundleCreation() {
    if (Manager::mForceSync) {
        LoadRequestSync("[Boost sync]BundleRequest.State.BundleWait");
        return false;
    }
    const Qom3WorkFoo timer(mAssetInfo->name, "BundleRequest.State.BundleWait");
    const PackageInfo& package = Manager::PackageOf(*mAssetInfo);
    // A compressed file has no offset in the package, so nothing is opened and no bundle load is
    // reported for it.
    if (const std::optional<int64_t> offset = package.InPlaceOffset(mAssetInfo->mFileData)) {
        mBundleReq = Bundle::OpenAsync(package.fileUri, *offset);
        Manager::OnAssetBundleLoad(*mAssetInfo);
    }
    mIsState = State::BundleCreate;
    return mBundleReq.IsDone();
}

bool BundleRequest::StartBundleLoad() {
    const std::shared_ptr<Bundle> bundle = CreatedBundle();
    // Without a bundle or a name in it, the request ends with no asset; front() needs at least one
    // name.
    if (!bundle || bundle->AssetNames().empty()) {
        LoadAsset(nullptr);
        return false;
    }
    const Qom3WorkFoo timer(mAssetInfo->name, "BundleRequest.State.BundleCreate");
    mAssetReq = bundle->LoadAsync(bundle->AssetNames().front());
    mIsState = State::BundleLoad;
    return mAssetReq.IsDone();
}

bool BundleRequest::StartAssetFileLoad() {
    if (Manager::mForceSync) {
        LoadRequestSync("[Boost sync]BundleRequest.State.AssetWait");
        return false;
    }
    const Qom3WorkFoo timer(mAssetInfo->name, "BundleRequest.State.AssetWait");
    if (Bundle* bundle = Manager::LooseBundleOf(*mAssetInfo)) {
        mAssetReq = bundle->LoadAsync(Manager::NameInBundle(*mAssetInfo));
    }
    mIsState = State::AssetFileLoad;
    return mAssetReq.IsDone();
}

void BundleRequest::LoadRequestSync(std::string_view label) {
    const Qom3WorkFoo timer(mAssetInfo->name, label);
    LoadAsset(Manager::LoadSync(*mAssetInfo, Manager::Form::AsItIs).object());
}

void BundleRequest::LoadAsset(const AssetRef<Object>& object) {
    TextAsset* text = object.As<TextAsset>();
    mResult = text ? LoadedAsset(std::make_shared<RawAsset_Text>(*text)) : LoadedAsset(object);
    mIsDone = true;
    mIsState = State::None;
    // Last, because it drops mAssetReq: the result has to be stored before. False keeps the asset
    // that mResult now holds when its bundle is unloaded.
    CloseBundle(false);
}

std::shared_ptr<Bundle> BundleRequest::CreatedBundle() const {
    return mBundleReq.IsDone() ? mBundleReq.Result() : nullptr;
}

void BundleRequest::CloseBundle(bool destroyLoadedAssets) {
    if (const std::shared_ptr<Bundle> bundle = CreatedBundle()) bundle->Unload(destroyLoadedAssets);
    // Tests the operation and not the bundle, since StartBundleCreation reports the load as soon
    // as the open starts, before it is known whether a bundle comes of it.
    if (mBundleReq) Manager::OnAssetBundleUnload(*mAssetInfo);
    mBundleReq = {};
    mAssetReq = {};
}

void BundleRequest::Abandon() {
    // Nobody will take the result, so what the bundle has loaded goes with it.
    CloseBundle(true);
    Request::Abandon();
}

void BundleRequest::Clear() {
    Request::Clear();
    // GetRequest sets only the asset and the holder count, so a reused request begins in the state
    // that is left here.
    mIsState = State::None;
}

void BundleRequest::OnDispose() { RequestCache<BundleRequest>::PutRequest(*this); }

}  // namespace veldrane::Orlin
