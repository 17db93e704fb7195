/*
 * Splits the load of a package file between two threads. OnWork reads the bytes into mContent on a
 * loader thread, and Complete then passes them to the subclass's OnMain to become an asset.
 * Nothing here locks the content, so OnWork must have ended before Complete runs.
 * BundleRead_Request replaces both halves and carries an opened bundle instead of bytes.
 */
#include "assets/loading/DataRequest.h"

#include "assets/AssetBundleManager.h"
#include "assets/loading/LoadTimers.h"
#include "assets/loading/RequestCache.h"
#include "platform/core/ZipArchive.h"
#include "platform/render/Texture.h"
#include "platform/scene/Bundle.h"

namespace veldrane::Orlin {

void DataRequest::OnWork() { mContent = AssetBundleManager::LoadPackageRaw(*mAssetInfo); }

void DataRequest::Complete() {
    try {
        const Qom3WorkFoo timer(mAssetInfo->name, "OnMain");
        // Taken out of the request first, so that the buffer is let go even when OnMain throws.
        RawData content = std::exchange(mContent, {});
        mResult = mAssetInfo->Commit(content.valid() ? OnMain(std::move(content)) : LoadedAsset());
    } catch (const std::exception& error) {
        FWDebugUtil::LogError(ExceptionText(error));
    }
    // Outside the try, so that a request whose asset could not be made still counts as done.
    mIsDone = true;
}

void DataRequest::Clear() {
    Request::Clear();
    mContent.Dispose();
}

LoadedAsset RawAsset_Request::OnMain(RawData content) {
    return {std::make_shared<RawAsset_Data>(mAssetInfo->name, std::move(content))};
}

void RawAsset_Request::OnDispose() { RequestCache<RawAsset_Request>::PutRequest(*this); }

LoadedAsset Texture2D_Request::OnMain(RawData content) {
    return AssetBundleManager::LoadPackageTexture(*mAssetInfo, std::move(content)).Get();
}

void Texture2D_Request::OnDispose() { RequestCache<Texture2D_Request>::PutRequest(*this); }

void BundleRead_Request::OnWork() {
    // Quietly: a bundle that cannot be opened here is opened again by the load, which tells why.
    try {
        mBundle = std::make_shared<Bundle>(std::make_shared<ZipArchive>(
            ZipArchive::OpenSized(FileRange::Open(mFileUri), static_cast<uint64_t>(mOffset))));
        mBundle->ReadAhead();
    } catch (const ClientException&) {
        // ReadAhead may throw after mBundle is set, and a bundle that was only partly read must
        // not reach Complete.
        mBundle.reset();
    }
}

void BundleRead_Request::Complete() {
    // Replaces a bundle left from an earlier read of the same asset. The exchange leaves this
    // request without a hold on it.
    if (mBundle) AssetBundleManager::ReadAheads()[mAssetInfo] = std::exchange(mBundle, nullptr);
    mIsDone = true;
}

void BundleRead_Request::Clear() {
    DataRequest::Clear();
    mBundle.reset();
}

void BundleRead_Request::OnDispose() { RequestCache<BundleRead_Request>::PutRequest(*this); }

}  // namespace veldrane::Orlin
