// The game's HTTP requests, run one at a time in the order they were asked for, by a routine on the application's root
// component. One that meets a transport error is sent up to three more times. Main thread only.
#pragma once

#include "platform/scene/Routine.h"
#include "platform/services/net/HTTPRequest.h"

#include <any>
#include <list>

namespace veldrane::Orlin {

class HTTPWrapMgr {
public:
    // The request may be kept, but it is released as soon as the finish callback returns.
    using OnHTTPFunc = std::function<void(const HTTPRequestPtr& request, const std::any& userData)>;

    static HTTPWrapMgr& Get();
    // Starts the routine.
    static void Create();
    // Releases every request without calling back. The routine stays, and serves later requests.
    static void Destroy();

    // A POST when there is a body. Either callback may be empty. The handles count from 0.
    static int CreateHTTPRequest(std::string url, std::optional<std::string> post, std::any userData, OnHTTPFunc begin,
                                 OnHTTPFunc finish);
    // A request that has not begun is dropped. One in flight runs on, and still calls its finish callback.
    static void StopHTTPRequest(int handle);

private:
    struct HTTPBundle {
        std::string fileUri;
        std::optional<std::string> post;
        HTTPRequestPtr http;
        OnHTTPFunc funcBegin;
        OnHTTPFunc funcFinish;
        int handle = 0;
        std::any refData;
    };
    // Bundles move between the lists without being allocated again.
    using Bundles = std::list<HTTPBundle>;

    static Routine HTTPRoutine();
    void BeginNext();
    void FinishRunning();
    void CallRunning(OnHTTPFunc HTTPBundle::* callback);
    void Recycle(Bundles& from, Bundles::iterator bundle);

    Bundles mRequestHTTP;
    // The one in flight, if any.
    Bundles mRunning;
    Bundles mBundlePool;
    int m_handle = 0;
};

}  // namespace veldrane::Orlin
