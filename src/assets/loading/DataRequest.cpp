#include "assets/loading/DataRequest.h"

#include "assets/AssetBundleManager.h"
#include "assets/loading/LoadTimers.h"
#include "assets/loading/RequestCache.h"
#include "platform/render/Texture.h"

namespace veldrane::Orlin {

void DataRequest::OnWork() { mContent = AssetBundleManager::LoadPackageRaw(*mAssetInfo); }

void DataRequest::Complete() {
    try {
        const Qom3WorkFoo timer(mAssetInfo->name, "OnMain");
        RawData content = std::exchange(mContent, {});
        mResult = mAssetInfo->Commit(content.valid() ? OnMain(std::move(content)) : LoadedAsset());
    } catch (const std::exception& error) {
        FWDebugUtil::LogError(ExceptionText(error));
    }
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

}  // namespace veldrane::Orlin
