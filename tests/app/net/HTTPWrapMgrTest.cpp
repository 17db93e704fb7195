/*
 * Drives the request queue of HTTPWrapMgr against real sockets on the loopback interface. A test
 * queues requests, runs frames until enough finish callbacks have come, and compares their order
 * with what the server saw. The callbacks write into calls, which therefore shows the order in
 * which requests began and ended. The number in such an entry is the fixture's own count and not
 * the handle, so the two drift apart when a test calls CreateHTTPRequest directly.
 */
#include "app/net/HTTPWrapMgr.h"
#include "app/net/LoopbackServer.h"
#include "app/startup/GameApp.h"
#include "platform/core/Time.h"
#include "support/Engine.h"
#include "support/LogCapture.h"

namespace veldrane::test {
namespace {

using namespace std::string_literals;
using Orlin::HTTPWrapMgr;
using State = HTTPRequest::State;
using testing::ElementsAre;
using testing::IsEmpty;

class HTTPQueue : public testing::Test {
protected:
    HTTPQueue() { Spawn(R"({"components": {"GameApp": {"gamePlay": "Browse"}}})"); }

    // Frames on the virtual clock, each of which waits a little for the network.
    void RunUntil(const std::function<bool()>& done, int limit = 2000) {
        // The condition is tested before each frame, so nothing runs if it already holds. With the
        // default limit, the 5 ms waits add up to about ten seconds at most.
        for (int frame = 0; frame < limit && !done(); ++frame) {
            HTTPRequest::WaitForNetwork(std::chrono::milliseconds(5));
            RunFrames();
        }
        // A failed ASSERT leaves only this function; the test that called it goes on.
        ASSERT_TRUE(done()) << "the queue did not get there";
    }

    // Records the calls as "begin 0" and "finish 0 Finished 200 answer/a".
    int Queue(const std::string& url, std::optional<std::string> body = std::nullopt) {
        // No body makes a GET, while any body, even an empty one, makes a POST. The count is
        // copied into the request here, so later increments do not change what its callbacks
        // report.
        const int handle = HTTPWrapMgr::CreateHTTPRequest(
            url, std::move(body), std::any(mNext),
            [this](const HTTPRequestPtr&, const std::any& data) {
                calls.push_back(fmt::format("begin {}", std::any_cast<int>(data)));
            },
            [this](const HTTPRequestPtr& request, const std::any& data) {
                // A failed request has no response. "failure 1" then says that Failure() holds a
                // reason, and "failure 0" that it holds none.
                const auto& response = request->Response();
                calls.push_back(fmt::format("finish {} {} {}", std::any_cast<int>(data), StateName(request->GetState()),
                                            response ? fmt::format("{} {}", response->statusCode, response->data)
                                                     : "failure " + std::to_string(request->Failure().has_value())));
            });
        ++mNext;
        return handle;
    }
    // Counts every finish since the test began, not since the last wait, so a second wait has to
    // ask for the running total.
    bool Finished(size_t count) const {
        return std::ranges::count_if(calls, [](const std::string& call) { return call.starts_with("finish"); }) ==
               static_cast<std::ptrdiff_t>(count);
    }

    static std::string StateName(State state) {
        // The names stand in the order of the enumerators and are picked by value, so a new state
        // needs its name at the same position.
        constexpr const char* kNames[] = {"Initial", "Processing",         "Finished", "Error",
                                          "Aborted", "ConnectionTimedOut", "TimedOut"};
        return kNames[static_cast<int>(state)];
    }

    std::vector<std::string> calls;
    LogCapture log;

private:
    int mNext = 0;
};

TEST_F(HTTPQueue, RunsOneAtATimeInOrderWithBodiesAsGiven) {
    Server server;
    // Handles count up from 0 in the order of creation.
    EXPECT_EQ(Queue(server.Url("/a")), 0);
    EXPECT_EQ(Queue(server.Url("/b"), ""), 1);
    EXPECT_EQ(Queue(server.Url("/c"), "x\0y"s), 2);
    EXPECT_EQ(Queue(server.Url("/missing")), 3);
    RunUntil([&] { return Finished(4); });

    // No request begins before the one ahead of it has finished. A 404 is still Finished, since
    // the server did answer. The s suffix keeps the zero byte and the y after it, which a plain
    // literal would lose on conversion to a string.
    EXPECT_THAT(calls,
                ElementsAre("begin 0", "finish 0 Finished 200 answer/a", "begin 1", "finish 1 Finished 200 ", "begin 2",
                            "finish 2 Finished 200 x\0y"s, "begin 3", "finish 3 Finished 404 answer/missing"));
    // An empty body is still a POST.
    EXPECT_THAT(server.Seen(), ElementsAre("GET /a", "POST /b", "POST /c x\0y"s, "GET /missing"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(HTTPQueue, StoppingDropsAQueuedRequestButNotTheOneInFlight) {
    Server server;
    // The use count shows whether the queue still holds a copy of the caller's data.
    const auto data = std::make_shared<int>(0);
    const int first = Queue(server.Url("/a"));
    // Made without the helper, so the fixture's count does not move: the request for /c gets
    // handle 2 but reports as number 1.
    const int second = HTTPWrapMgr::CreateHTTPRequest(server.Url("/b"), std::nullopt, std::any(data), {}, {});
    Queue(server.Url("/c"));
    HTTPWrapMgr::StopHTTPRequest(second);
    // The caller's data goes at once.
    EXPECT_EQ(data.use_count(), 1);
    // Stopping a handle twice, or one that was never given out, does nothing.
    HTTPWrapMgr::StopHTTPRequest(second);
    HTTPWrapMgr::StopHTTPRequest(99);

    RunFrames();
    ASSERT_THAT(calls, ElementsAre("begin 0"));
    // The first request has begun by now, so the stop has no effect and its finish callback still
    // comes with the full answer.
    HTTPWrapMgr::StopHTTPRequest(first);
    RunUntil([&] { return Finished(2); });
    EXPECT_THAT(calls,
                ElementsAre("begin 0", "finish 0 Finished 200 answer/a", "begin 1", "finish 1 Finished 200 answer/c"));
    EXPECT_THAT(server.Seen(), ElementsAre("GET /a", "GET /c"));
}

TEST_F(HTTPQueue, ResendsOnlyAfterATransportError) {
    Queue(RefusingUrl(), "body");
    RunUntil([&] { return Finished(1); });
    // The resends happen inside one request: begin and finish come once each, however often it was
    // sent.
    EXPECT_THAT(calls, ElementsAre("begin 0", "finish 0 Error failure 1"));
    EXPECT_THAT(log.TakeNotes(), testing::IsSupersetOf({"HTTPRequest.Send retry 1", "HTTPRequest.Send retry 2",
                                                        "HTTPRequest.Send retry 3"}));

    // Not after a time-out: the silent server holds the connection well past the limit.
    const SilentServer silent;
    Queue(silent.Url());
    const double start = Time::Now();
    RunUntil([&] { return Finished(2); });
    EXPECT_THAT(calls.back(), "finish 1 TimedOut failure 1");
    // The limit is 8 seconds on the virtual clock that the frames advance, counted here from
    // before the first frame of the request.
    EXPECT_NEAR(Time::Now() - start, 8, 0.1);
    // The notes of the refused request were taken above, so only those of the timed-out one are
    // left.
    for (const std::string& note : log.TakeNotes()) EXPECT_THAT(note, testing::Not(testing::HasSubstr("retry")));
}

TEST_F(HTTPQueue, AnUnusableUrlFailsAtOnceAndTheQueueGoesOn) {
    Server server;
    // In turn a scheme other than HTTP, a missing host, no scheme at all and a local file. Each
    // still gets both callbacks, so a caller waiting for the finish is not left hanging.
    for (const char* url : {"ftp://127.0.0.1/", "http://", "not a url", "file:///etc/passwd"}) Queue(url);
    Queue(server.Url("/after"));
    RunUntil([&] { return Finished(5); });
    EXPECT_THAT(calls, ElementsAre("begin 0", "finish 0 Aborted failure 1", "begin 1", "finish 1 Aborted failure 1",
                                   "begin 2", "finish 2 Aborted failure 1", "begin 3", "finish 3 Aborted failure 1",
                                   "begin 4", "finish 4 Finished 200 answer/after"));
    for (const std::string& note : log.TakeNotes()) EXPECT_THAT(note, testing::Not(testing::HasSubstr("retry")));
}

TEST_F(HTTPQueue, RedirectsAreFollowedOnlyToHttp) {
    Server server;
    Queue(server.Url("/redirect?to=/a"));
    // A refused redirect ends in Error and not in Aborted: the first URL was usable and the
    // failure came only on the way.
    Queue(server.Url("/redirect?to=file:///etc/passwd"));
    Queue(server.Url("/redirect?to=ftp://127.0.0.1/"));
    RunUntil([&] { return Finished(3); });
    // Each request adds a begin and a finish, so the finishes stand at the odd indexes.
    EXPECT_EQ(calls[1], "finish 0 Finished 200 answer/a");
    EXPECT_EQ(calls[3], "finish 1 Error failure 1");
    EXPECT_EQ(calls[5], "finish 2 Error failure 1");
}

TEST_F(HTTPQueue, DestroyReleasesEverythingAndLaterRequestsStillRun) {
    const SilentServer silent;
    Server server;
    HTTPRequestPtr inFlight;
    const auto data = std::make_shared<int>(0);
    HTTPWrapMgr::CreateHTTPRequest(
        silent.Url(), std::nullopt, std::any(data),
        [&inFlight](const HTTPRequestPtr& request, const std::any&) { inFlight = request; },
        [this](const HTTPRequestPtr&, const std::any&) { calls.emplace_back("finished after destroy"); });
    Queue(server.Url("/queued"));
    RunFrames(3);
    ASSERT_TRUE(inFlight);

    HTTPWrapMgr::Destroy();
    EXPECT_TRUE(inFlight->IsDisposed());
    // Nothing holds the caller's data any more, although its request never finished.
    EXPECT_EQ(data.use_count(), 1);
    // Destroy does not reset the handles: 0 and 1 were given out before it, so 2 is next. The
    // queued request was dropped before it began, which is why calls starts with "begin 1".
    EXPECT_EQ(Queue(server.Url("/later")), 2);
    RunUntil([&] { return Finished(1); });
    // Gives a callback of the destroyed requests the time to show up, if one were still pending.
    RunFrames(600);
    EXPECT_THAT(calls, ElementsAre("begin 1", "finish 1 Finished 200 answer/later"));
    EXPECT_THAT(log.TakeNotes(), testing::Contains("[HTTPWrapMgr] destroy..."));
}

TEST_F(HTTPQueue, AFinishCallbackMayQueueStopAndDestroy) {
    Server server;
    HTTPRequestPtr kept;
    HTTPWrapMgr::CreateHTTPRequest(server.Url("/first"), std::nullopt, {}, {},
                                   [&](const HTTPRequestPtr& request, const std::any&) {
                                       kept = request;
                                       // Destroy runs here while the queue is still handling this
                                       // very request, and the new request right after it must not
                                       // be swept away with the old ones.
                                       HTTPWrapMgr::Destroy();
                                       Queue(server.Url("/second"));
                                   });
    RunUntil([&] { return Finished(1); });
    EXPECT_THAT(calls, ElementsAre("begin 0", "finish 0 Finished 200 answer/second"));
    // Released once its finish callback returned, though the script still holds it.
    EXPECT_TRUE(kept->IsDisposed());
    // Disposal drops the response too, so a caller that needs it has to read it inside the finish
    // callback.
    EXPECT_FALSE(kept->Response());
}

}  // namespace
}  // namespace veldrane::test
