// One HTTP or HTTPS request that never blocks the frame. Whoever holds a pointer shares it; the transfer moves on at
// the start of every frame, and ends when the request is released or its last holder lets go. Main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veldrane {

template <class T>
class Type;

struct HTTPResponse {
    static constexpr int kNotModified = 304;

    bool IsSuccess() const { return statusCode / 100 == 2 || statusCode == kNotModified; }

    int statusCode = 0;
    std::string data;
};

struct HTTPFailure {
    std::string message;
    // Where in the client the failure was noticed.
    std::string stackTrace;
};

class HTTPRequest final : public std::enable_shared_from_this<HTTPRequest> {
public:
    static void Describe(Type<HTTPRequest>&) {}

    // All but the first two are final. An answer with any status code is Finished.
    enum class State { Initial, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

    // A GET without a body and a POST with one, even an empty one. Make it with std::make_shared.
    explicit HTTPRequest(std::string url, std::optional<std::string> body = std::nullopt);
    ~HTTPRequest();

    // Starts an attempt, unless one is running or the request is released. A URL that is not a well-formed http or
    // https one ends it at once as Aborted, with a failure and without the completion callback.
    void Send();
    // Ends a running attempt as Aborted, without the completion callback, and drops the response and the callback.
    void Dispose();

    const std::string& Url() const { return mUrl; }
    State GetState() const { return mState; }
    bool IsDone() const { return mState != State::Initial && mState != State::Processing; }
    bool IsDisposed() const { return mDisposed; }
    // Each is none until an attempt has ended that way.
    const std::optional<HTTPResponse>& Response() const { return mResponse; }
    const std::optional<HTTPFailure>& Failure() const { return mFailure; }

    // For a run on the virtual clock, whose frames would otherwise outrun any server: while a request is in flight,
    // sleeps until the network has something for it, but no longer than `limit`.
    static void WaitForNetwork(std::chrono::milliseconds limit);

    // For each attempt, by `Clock`.
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(20);
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    // Hears that an attempt has reached a final state. It may send the request again.
    std::function<void(HTTPRequest&)> onComplete;
    // The sender's own.
    std::optional<int> tag;

private:
    friend class HTTPTransfers;
    struct Attempt;

    void End(State state, std::optional<HTTPFailure> failure);

    std::string mUrl;
    std::optional<std::string> mBody;
    std::unique_ptr<Attempt> mAttempt;
    std::optional<HTTPResponse> mResponse;
    std::optional<HTTPFailure> mFailure;
    State mState = State::Initial;
    bool mDisposed = false;
};

using HTTPRequestPtr = std::shared_ptr<HTTPRequest>;

}  // namespace veldrane
