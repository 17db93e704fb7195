#include "ui/textures/WdgtLazyTexture.h"

#include "assets/pools/AssetPoolManager.h"
#include "assets/pools/AssetPool_Texture.h"
#include "config/MBLocalization.h"
#include "platform/render/Texture.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtLazyTexture> kWdgtLazyTextureType;

}  // namespace

void WdgtLazyTexture::Describe(Type<WdgtLazyTexture>& type) {
    type.Base<UriTexture>()
        .Field("mAsync", &WdgtLazyTexture::mAsync)
        .Field("mSamplingOffset", &WdgtLazyTexture::mSamplingOffset);
}

void WdgtLazyTexture::SetFileUri(std::string_view uri) {
    if (mUri == uri) return;
    mUri = uri;
    mCache = nullptr;
    Restart(State::Dirty);
    MarkAsChanged();
}

void WdgtLazyTexture::Restart(State state) {
    mState = state;
    SetTicking(true);
}

void WdgtLazyTexture::VerifyTexture() {
    AssetPool* const pool = AssetPoolManager::mTexturesPool;
    if (mUri.empty() || !pool) {
        mCache = nullptr;
    } else if (!mAsync) {
        mLoadedUri = MBLocalization::MakeLangAssetUri(mUri);
        mCache = pool->Load(mLoadedUri);
    } else {
        if (std::exchange(mState, State::Async) == State::Dirty) {
            mLoadedUri = MBLocalization::MakeLangAssetUri(mUri);
            mCache = pool->LoadAsync(mLoadedUri);
        }
        if (IsStillLoading()) return;
    }
    mState = State::Done;
}

bool WdgtLazyTexture::IsStillLoading() {
    if (!mCache) return false;
    if (mCache->mIsState != AssetPool::CacheState::None) return mCache->IsAsync();
    mCache->LoadAsync();
    return true;
}

void WdgtLazyTexture::Advance() {
    VerifyTexture();
    if (mState == State::Done) mLazyMarkRepaint = true;
}

Texture* WdgtLazyTexture::GetTexture() {
    if (mState != State::Done) {
        Advance();
    } else if (mCache) {
        // Counts as a use, and fetches a picture again that the pool has dropped.
        mCache->Load();
    }
    return mCache ? mCache->asset.As<Texture>() : nullptr;
}

void WdgtLazyTexture::MarkRepaint() {
    mLazyMarkRepaint = false;
    UriTexture::MarkRepaint();
}

void WdgtLazyTexture::OnUpdate() {
    if (mState != State::Done) Advance();
    FitAspect();
    if (mLazyMarkRepaint) MarkRepaint();
    SetTicking(mState != State::Done);
}

void WdgtLazyTexture::OnInit() {
    // A pooled widget comes back after the player may have chosen another language.
    if (mState == State::Done && !mUri.empty() && MBLocalization::MakeLangAssetUri(mUri) != mLoadedUri) {
        mCache = nullptr;
        return Restart(State::Dirty);
    }
    // The pool may have dropped the picture while the widget was off, and it must not come back with a stall.
    if (mAsync && mState == State::Done) Restart(State::Async);
}

// Only a template that leaves the size to the picture makes it load this early.
void WdgtLazyTexture::ChooseDefaultSize(bool hasWidth, bool hasHeight) {
    const Texture* texture = mUri.empty() || mAsync ? nullptr : GetTexture();
    if (!texture) return;
    SetNativeSize(hasWidth ? Width() : RoundUpToEven(texture->Width()),
                  hasHeight ? Height() : RoundUpToEven(texture->Height()));
}

void WdgtLazyTexture::ClearPkgTexture() {
    if (AssetPoolManager::mTexturesPool && !mUri.empty()) {
        AssetPoolManager::mTexturesPool->Add(MBLocalization::MakeLangAssetUri(mUri));
    }
}

Rect WdgtLazyTexture::ToUv(const Rect& pixels, const Vec2& size) const {
    if (!mSamplingOffset) return UriTexture::ToUv(pixels, size);
    // With the inset the rectangle is measured from the top.
    return UriTexture::ToUv({pixels.x + 1, size.y - pixels.YMax() + 1, pixels.width - 2, pixels.height - 2}, size);
}

}  // namespace veldrane
