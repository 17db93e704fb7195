// A widget whose picture is a PNG or JPEG file on the device. Waiting widgets share one queue, which the first of them
// to update serves. A remote uri is recognised but never fetched: it stays pending, as does a file that is not there.
#pragma once

#include "ui/textures/UriTexture.h"

namespace veldrane {

class WdgtHttpTexture final : public UriTexture {
public:
    enum class State { Dirty, Async, Done, Faild };

    static void Describe(Type<WdgtHttpTexture>& type);

    const std::string& HttpUri() const { return mUri; }
    void SetHttpUri(std::string_view uri);
    State GetState() const { return mState; }
    // Queues a widget again whose file could not be read, up to three times for one uri.
    void Retry();

    // Moves it to the end of the queue.
    void PushHTTPData();
    // Serves and empties the queue.
    static void StartDealHTTP();
    static void HTTPRequestUrl(WdgtHttpTexture* tex);

    Texture* GetTexture() override;

    void OnCreate() override;
    void OnUpdate() override;

private:
    static constexpr int kRetryBudget = 3;

    void Request();
    void Settle(State state, AssetRef<Texture> picture);

    static inline std::vector<Ref<WdgtHttpTexture>> mCachedQueueList;

    State mState = State::Dirty;
    bool mIsHTTP = false;
    int mRetriesLeft = kRetryBudget;
    AssetRef<Texture> mHTTPTexture;
};

}  // namespace veldrane
