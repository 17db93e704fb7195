/*
 * Loads local picture files through a static queue and tracks each widget's progress in mState.
 * Request marks a widget Dirty and queues it, an update serves the whole queue, and Settle records
 * the picture or the failure and asks for a repaint. An empty uri is Done at once, without a
 * picture.
 */
#include "ui/textures/WdgtHttpTexture.h"

#include "foundation/FWDebugUtil.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/render/Texture.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtHttpTexture> kWdgtHttpTextureType;

AssetRef<Texture> ReadPicture(const std::string& file) {
    return MakeAsset<Texture>(Image::Decode(Files::Read(file, std::numeric_limits<int32_t>::max())));
}

}  // namespace

void WdgtHttpTexture::Describe(Type<WdgtHttpTexture>& type) { type.Base<UriTexture>(); }

void WdgtHttpTexture::SetHttpUri(std::string_view uri) {
    if (mUri == uri) return;
    mUri = uri;
    mRetriesLeft = kRetryBudget;
    Request();
}

void WdgtHttpTexture::Retry() {
    // Only a failed read can be retried. Each try uses up one of the budget, which a new uri
    // restores.
    if (mState != State::Faild || mRetriesLeft == 0) return;
    --mRetriesLeft;
    Request();
}

void WdgtHttpTexture::Request() {
    mIsHTTP = StartsWithIgnoreCase(mUri, "http");
    Settle(mUri.empty() ? State::Done : State::Dirty, nullptr);
    if (!mUri.empty()) PushHTTPData();
}

void WdgtHttpTexture::Settle(State state, AssetRef<Texture> picture) {
    mState = state;
    mHTTPTexture = std::move(picture);
    MarkRepaint();
    SetTicking(true);
}

void WdgtHttpTexture::PushHTTPData() {
    // Removed first, so that a widget is in the queue no more than once.
    std::erase(mCachedQueueList, this);
    mCachedQueueList.emplace_back(this);
}

void WdgtHttpTexture::StartDealHTTP() {
    // The queue is emptied before the first widget is served, so one that is queued meanwhile
    // waits for the next round. Entries may have been destroyed since, which HTTPRequestUrl
    // checks.
    for (const Ref<WdgtHttpTexture>& waiting : std::exchange(mCachedQueueList, {})) HTTPRequestUrl(waiting.Get());
}

void WdgtHttpTexture::HTTPRequestUrl(WdgtHttpTexture* tex) {
    if (!tex || tex->mIsHTTP || !Files::Exists(tex->mUri)) return;
    try {
        tex->Settle(State::Done, ReadPicture(tex->mUri));
    } catch (const ClientException& failure) {
        FWDebugUtil::LogWarning("cannot show the picture {0}: {1}", tex->mUri, failure.what());
        tex->Settle(State::Faild, nullptr);
    }
}

Texture* WdgtHttpTexture::GetTexture() { return mHTTPTexture.Get(); }

void WdgtHttpTexture::OnCreate() {
    UriTexture::OnCreate();
    // A uri from the template has not been through the setter.
    if (mState == State::Dirty) Request();
}

void WdgtHttpTexture::OnUpdate() {
    if (mState == State::Dirty) {
        // Set before the queue is served, because this widget may be in it and would otherwise
        // lose the Done or Faild it is given there.
        mState = State::Async;
        StartDealHTTP();
    }
    if (mState == State::Done) FitAspect();
    // One update is enough: Settle or a change of size turns ticking on again when there is more
    // to do.
    SetTicking(false);
}

}  // namespace veldrane
