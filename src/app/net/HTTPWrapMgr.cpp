/*
 * Passes each request as one list node from the waiting queue to the running list and on to a pool
 * of spares. CreateHTTPRequest only fills and queues a node; HTTPRoutine, resumed each frame,
 * starts the front one, waits for it and hands it to its finish callback. Create has to be called
 * once before anything is sent. Callbacks may call back into the manager, so the lists are looked
 * at again after one has run.
 */
#include "app/net/HTTPWrapMgr.h"

#include "app/startup/GameApp.h"
#include "foundation/FWDebugUtil.h"

namespace veldrane::Orlin {
namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(4);
constexpr auto kTimeout = std::chrono::seconds(8);
constexpr int kMaxResends = 3;
constexpr size_t kMaxSpareBundles = 5;

// Only a transport error is sent again, at once.
void Resend(HTTPRequest& request) {
    if (request.GetState() != HTTPRequest::State::Error) return;
    // The tag counts the resends, and an unset one counts as 0: errors one to three raise it to 1,
    // 2 and 3 and send again, while the fourth finds 3 and is left to stand.
    if (request.tag.value_or(0) >= kMaxResends) return;
    const int count = request.tag.value_or(0) + 1;
    request.tag = count;
    request.Send();
    FWDebugUtil::LogNote("HTTPRequest.Send retry {0}", count);
}

}  // namespace

HTTPWrapMgr& HTTPWrapMgr::Get() {
    static auto* const instance = new HTTPWrapMgr;
    return *instance;
}

void HTTPWrapMgr::Create() {
    Get();
    GameApp::mInstance->StartRoutine(HTTPRoutine());
}

void HTTPWrapMgr::Destroy() {
    FWDebugUtil::LogNote("[HTTPWrapMgr] destroy...");
    HTTPWrapMgr& manager = Get();
    manager.mBundlePool.clear();
    // Taken out first: disposing may run code that queues again.
    Bundles queued = std::exchange(manager.mRequestHTTP, {});
    // The running bundle goes to the front, so the backward walk disposes of it last. Bundles that
    // never began have no request yet and are passed over.
    queued.splice(queued.begin(), manager.mRunning);
    for (auto bundle = queued.rbegin(); bundle != queued.rend(); ++bundle) {
        if (bundle->http) bundle->http->Dispose();
    }
}

int HTTPWrapMgr::CreateHTTPRequest(std::string url, std::optional<std::string> post, std::any userData,
                                   OnHTTPFunc begin, OnHTTPFunc finish) {
    HTTPWrapMgr& manager = Get();
    Bundles& pool = manager.mBundlePool;
    if (pool.empty()) pool.emplace_back();
    manager.mRequestHTTP.splice(manager.mRequestHTTP.end(), pool, pool.begin());
    HTTPBundle& bundle = manager.mRequestHTTP.back();
    bundle.fileUri = std::move(url);
    bundle.post = std::move(post);
    bundle.refData = std::move(userData);
    bundle.funcBegin = std::move(begin);
    bundle.funcFinish = std::move(finish);
    bundle.handle = manager.m_handle++;
    return bundle.handle;
}

void HTTPWrapMgr::StopHTTPRequest(int handle) {
    Bundles& queue = Get().mRequestHTTP;
    // A reverse iterator's base() lies one past its element: with handles 4, 5, 6 and 5 sought,
    // found.base() stands at 6 and std::prev steps back to 5.
    const auto found = std::ranges::find(queue.rbegin(), queue.rend(), handle, &HTTPBundle::handle);
    if (found != queue.rend()) Get().Recycle(queue, std::prev(found.base()));
}

Routine HTTPWrapMgr::HTTPRoutine() {
    for (;;) {
        HTTPWrapMgr& manager = Get();
        if (manager.mRequestHTTP.empty()) {
            co_yield kNextFrame;
            continue;
        }
        manager.BeginNext();
        // Destroy empties the list, and its request then never finishes.
        while (!manager.mRunning.empty() && !manager.mRunning.front().http->IsDone()) co_yield kNextFrame;
        manager.FinishRunning();
        co_yield kNextFrame;
    }
}

void HTTPWrapMgr::BeginNext() {
    // mRunning is empty on entry, because FinishRunning or Destroy has cleared it, so front()
    // below is the node moved here.
    mRunning.splice(mRunning.end(), mRequestHTTP, mRequestHTTP.begin());
    HTTPBundle& bundle = mRunning.front();
    bundle.http = std::make_shared<HTTPRequest>(bundle.fileUri, bundle.post);
    bundle.http->connectTimeout = kConnectTimeout;
    bundle.http->timeout = kTimeout;
    bundle.http->onComplete = Resend;
    bundle.http->Send();
    CallRunning(&HTTPBundle::funcBegin);
}

void HTTPWrapMgr::FinishRunning() {
    if (mRunning.empty()) return;
    CallRunning(&HTTPBundle::funcFinish);
    // The callback may have destroyed the queue.
    if (!mRunning.empty()) Recycle(mRunning, mRunning.begin());
}

// The caller must make sure that mRunning is not empty, since front() is taken unchecked.
void HTTPWrapMgr::CallRunning(OnHTTPFunc HTTPBundle::* callback) {
    HTTPBundle& bundle = mRunning.front();
    if (!bundle.http || !(bundle.*callback)) return;
    // Copies: the callback may stop, destroy or queue anything, this bundle included.
    const OnHTTPFunc call = bundle.*callback;
    const HTTPRequestPtr request = bundle.http;
    const std::any userData = bundle.refData;
    call(request, userData);
}

void HTTPWrapMgr::Recycle(Bundles& from, Bundles::iterator bundle) {
    if (bundle->http) bundle->http->Dispose();
    // Cleared at once, so that what the caller's data holds is let go now.
    *bundle = HTTPBundle{};
    // With four spares the node becomes the fifth; with five it is freed.
    if (mBundlePool.size() < kMaxSpareBundles) {
        mBundlePool.splice(mBundlePool.end(), from, bundle);
    } else {
        from.erase(bundle);
    }
}

}  // namespace veldrane::Orlin
