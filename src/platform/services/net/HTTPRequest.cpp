/*
 * Sends HTTP requests through one shared libcurl multi handle, without blocking the frame. Send
 * checks the URL, sets up an Attempt and adds it to the handle; Poll, run in the Input stage of
 * each frame, moves the transfers on and ends those that completed, failed or ran out of time.
 * These all go through End, which calls onComplete. A request is listed in HTTPTransfers just
 * while it has an attempt, and the list does not own it, so whatever drops the attempt must take
 * the request off the list too.
 */
#include "platform/services/net/HTTPRequest.h"

#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace veldrane {
namespace {

// A long, since curl_easy_setopt takes variable arguments and reads a long for this option.
constexpr long kMaxRedirects = 10;
constexpr const char* kProtocols = "http,https";

// Each attempt ends by our clock, which may be the virtual one: libcurl's own limits go by the machine's time, and
// give one code for both kinds of time-out.
std::chrono::nanoseconds SinceStart(int64_t startNanos) {
    return std::chrono::nanoseconds(Clock::MonotonicNanos() - startNanos);
}

// Returning any other count than it was given would make libcurl fail the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Only absolute http and https URLs with a host.
std::optional<std::string> UrlProblem(const std::string& url) {
    // With no flags set, a URL without a scheme, such as "host/path", already fails to parse. The
    // problem text is copied into a string, so it outlasts the handle.
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::optional<std::string> problem;
    char* scheme = nullptr;
    char* host = nullptr;
    if (const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
        problem = curl_url_strerror(code);
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (std::string_view(scheme) != "http" && std::string_view(scheme) != "https")) {
        problem = "only http and https are supported";
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !*host) {
        problem = "the URL has no host";
    }
    // Either may still be null when an earlier check failed, which curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

// The transfers in flight, moved on at the start of each frame.
class HTTPTransfers {
public:
    static HTTPTransfers& Get() {
        // Never deleted, so a request destroyed during program exit can still take itself off the
        // list.
        static auto* const transfers = new HTTPTransfers;
        return *transfers;
    }

    CURLM* Multi() const { return mMulti; }
    bool HasWork() const { return !mInFlight.empty(); }

    void Poll() {
        if (mInFlight.empty()) return;
        int stillRunning = 0;
        curl_multi_perform(mMulti, &stillRunning);
        // All messages are read before any request is ended, since ending one removes its handle,
        // and libcurl's messages do not survive that. The weak pointers need requests owned by a
        // shared_ptr; locking one also keeps the request alive through its own callback.
        std::vector<std::pair<std::weak_ptr<HTTPRequest>, CURLcode>> ended;
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(mMulti, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            HTTPRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            if (request) ended.emplace_back(request->weak_from_this(), message->data.result);
        }
        // The ended ones are told first, then every other one is checked for its time-outs. Snapshots, since a
        // completion callback may send, release or drop any request.
        std::vector<std::weak_ptr<HTTPRequest>> inFlight;
        inFlight.reserve(mInFlight.size());
        for (HTTPRequest* request : mInFlight) inFlight.push_back(request->weak_from_this());
        for (const auto& [weak, result] : ended) {
            if (const HTTPRequestPtr request = weak.lock()) Finish(*request, result);
        }
        for (const std::weak_ptr<HTTPRequest>& weak : inFlight) {
            // An answer that arrived in this same poll wins over a time-out, as its attempt is
            // gone by now. If its callback sent the request again, the new attempt is measured
            // from its own start.
            if (const HTTPRequestPtr request = weak.lock()) CheckTimeouts(*request);
        }
    }

    void Add(HTTPRequest& request) { mInFlight.push_back(&request); }
    void Remove(HTTPRequest& request) { std::erase(mInFlight, &request); }

private:
    HTTPTransfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        mMulti = curl_multi_init();
        if (!mMulti) Fail("libcurl cannot start");
    }

    static void Finish(HTTPRequest& request, CURLcode result);
    static void CheckTimeouts(HTTPRequest& request);

    CURLM* mMulti = nullptr;
    std::vector<HTTPRequest*> mInFlight;
};

struct HTTPRequest::Attempt {
    // The clock starts here, so both time limits include name lookup and connecting.
    explicit Attempt(HTTPRequest& request) : easy(curl_easy_init()), startNanos(Clock::MonotonicNanos()) {
        if (!easy) Fail("libcurl cannot make a request for {}", request.mUrl);
        errorText[0] = 0;
    }
    Attempt(const Attempt&) = delete;
    ~Attempt() {
        // The handle must leave the multi handle before it is cleaned up. This also cancels a
        // running transfer while the buffers it writes to still exist.
        curl_multi_remove_handle(HTTPTransfers::Get().Multi(), easy);
        curl_easy_cleanup(easy);
    }

    CURL* easy;
    int64_t startNanos;
    // Set by libcurl's callback in Send and never cleared, so a later redirect does not bring the
    // connection limit back.
    bool connected = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE];
};

void HTTPTransfers::Finish(HTTPRequest& request, CURLcode result) {
    // The callback of a request that ended earlier in this poll may have disposed of this one.
    if (!request.mAttempt) return;
    HTTPRequest::Attempt& attempt = *request.mAttempt;
    if (result != CURLE_OK) {
        // The buffer holds the more exact message, but libcurl does not fill it for every error.
        const std::string detail = attempt.errorText[0] ? attempt.errorText : curl_easy_strerror(result);
        return request.End(HTTPRequest::State::Error, HTTPFailure{fmt::format("{} ({})", detail, request.mUrl),
                                                                  fmt::format("  at HTTPRequest.Send, libcurl code {}",
                                                                              static_cast<int>(result))});
    }
    long status = 0;
    curl_easy_getinfo(attempt.easy, CURLINFO_RESPONSE_CODE, &status);
    // Any status counts as finished, 404 and 500 included; Error is for transfers that gave no
    // complete answer. The body is moved out here because End destroys the attempt.
    request.mResponse = HTTPResponse{static_cast<int>(status), std::move(attempt.body)};
    request.End(HTTPRequest::State::Finished, std::nullopt);
}

void HTTPTransfers::CheckTimeouts(HTTPRequest& request) {
    if (!request.mAttempt) return;
    const auto elapsed = SinceStart(request.mAttempt->startNanos);
    const auto failure = [&](std::string_view what, std::chrono::milliseconds limit) {
        return HTTPFailure{fmt::format("{} after {} ms ({})", what, limit.count(), request.mUrl),
                           "  at HTTPRequest.Send, the client's time-out"};
    };
    // With limits of 5000 and 20000 ms, a request without a connection ends at 5000, while one
    // that connected at 3000 may run until 20000. Both are noticed at the first poll at or after
    // the limit.
    if (!request.mAttempt->connected && elapsed >= request.connectTimeout) {
        request.End(HTTPRequest::State::ConnectionTimedOut, failure("no connection", request.connectTimeout));
    } else if (elapsed >= request.timeout) {
        request.End(HTTPRequest::State::TimedOut, failure("no complete answer", request.timeout));
    }
}

namespace {

// The instance is fetched inside the task, so making this constant does not start libcurl.
const FrameTask kPollTransfers(FrameStage::Input, [] { HTTPTransfers::Get().Poll(); });

}  // namespace

HTTPRequest::HTTPRequest(std::string url, std::optional<std::string> body)
    : mUrl(std::move(url)), mBody(std::move(body)) {}

HTTPRequest::~HTTPRequest() {
    // Destroying the attempt then cancels the transfer, and onComplete is not called.
    if (mAttempt) HTTPTransfers::Get().Remove(*this);
}

void HTTPRequest::Send() {
    // Does nothing while an attempt is running or after Dispose; a request that has ended may be
    // sent again.
    if (mDisposed || mAttempt) return;
    mResponse.reset();
    mFailure.reset();
    if (const std::optional<std::string> problem = UrlProblem(mUrl)) {
        // Failures found within Send show in the state and failure at once, without a call to
        // onComplete.
        mState = State::Aborted;
        mFailure = HTTPFailure{fmt::format("bad URL \"{}\": {}", mUrl, *problem), "  at HTTPRequest.Send"};
        return;
    }

    auto attempt = std::make_unique<Attempt>(*this);
    CURL* easy = attempt->easy;
    curl_easy_setopt(easy, CURLOPT_URL, mUrl.c_str());
    // Poll gets back from the handle to its request through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    // Holds redirects to the same protocols, since UrlProblem sees only the first URL.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals, which act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, attempt->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &attempt->body);
    // Called once a connection stands, before the request goes out.
    const auto onConnected = +[](void* data, char*, char*, int, int) {
        static_cast<Attempt*>(data)->connected = true;
        return CURL_PREREQFUNC_OK;
    };
    // The setter takes variable arguments, so it needs a plain function pointer, which the plus
    // before the lambda makes of it.
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, attempt.get());
    // Without a body this stays a GET; an empty body still makes a POST.
    if (mBody) {
        // The body stays with the request for all of its attempts, so libcurl need not copy it.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mBody->data());
        // The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBody->size()));
    }
    if (const CURLMcode code = curl_multi_add_handle(HTTPTransfers::Get().Multi(), easy); code != CURLM_OK) {
        mState = State::Error;
        mFailure = HTTPFailure{curl_multi_strerror(code), "  at HTTPRequest.Send"};
        return;
    }
    // Stored only once the handle is accepted. Until then the local pointer owns the attempt, and
    // an early return frees it.
    mAttempt = std::move(attempt);
    mState = State::Processing;
    HTTPTransfers::Get().Add(*this);
}

void HTTPRequest::Dispose() {
    mDisposed = true;
    // Cleared first, so nothing is reported for a request that its owner has given up.
    onComplete = nullptr;
    if (mAttempt) {
        HTTPTransfers::Get().Remove(*this);
        mAttempt.reset();
        mState = State::Aborted;
    }
    mResponse.reset();
}

void HTTPRequest::End(State state, std::optional<HTTPFailure> failure) {
    HTTPTransfers::Get().Remove(*this);
    // The attempt goes before the callback runs; otherwise a Send from within it would return at
    // once as still in flight.
    mAttempt.reset();
    mState = state;
    mFailure = std::move(failure);
    // A copy, since the callback may send again or replace itself.
    if (const auto callback = onComplete) callback(*this);
}

void HTTPRequest::WaitForNetwork(std::chrono::milliseconds limit) {
    HTTPTransfers& transfers = HTTPTransfers::Get();
    if (!transfers.HasWork()) return;
    int stillRunning = 0;
    // Lets new transfers open their sockets, so the wait below has something to watch. It returns
    // on activity or after the limit; ended transfers stay queued for the next Poll, so no
    // callback runs here.
    curl_multi_perform(transfers.Multi(), &stillRunning);
    curl_multi_poll(transfers.Multi(), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

}  // namespace veldrane
