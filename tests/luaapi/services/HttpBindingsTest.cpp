/*
 * Sends requests from Lua to a loopback server and checks what the callbacks get and what the
 * server received. A request is queued by NetWWWRequest and moves on while frames run, so the
 * tests start requests, call RunUntilSeen and then compare. The finish callbacks made by Record()
 * write one line per request into the Lua table seen. The tests cover answers, a refused
 * connection, failing callbacks, stopped requests and released ones.
 */
#include "app/net/LoopbackServer.h"
#include "app/startup/GameApp.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luaapi/services/LuaToHttpRequest.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

class HttpBindings : public testing::Test {
protected:
    HttpBindings() {
        Spawn(R"({"components": {"GameApp": {"gamePlay": "Browse"}}})");
        lua.Set("kServer", server.Url(""));
        // Record(name) makes a finish callback that writes "name | error | body length", for
        // example "a | nil | answer/a 8". Both reads go through pcall, so a request that raises on
        // access still leaves a line, with the message in place of the value. The request stays in
        // the global kept for use after the callback.
        lua.Run(R"(
            seen = {}
            function Record(name)
                return function(request)
                    kept = request
                    local _, err = pcall(function() return request.error end)
                    local ok, bytes = pcall(function() return request.bytes end)
                    seen[#seen + 1] = table.concat({name, tostring(err),
                        ok and (request.dataAsText .. " " .. bytes.Length) or tostring(bytes)}, " | ")
                end
            end
        )");
    }

    // The wait is limited, so a lost answer fails the test instead of hanging it. The count must
    // match exactly, and an extra line fails as well. A failed ASSERT_EQ leaves just this helper,
    // not the test that called it.
    void RunUntilSeen(int count) {
        for (int frame = 0; frame < 2000 && lua.Eval("#seen") != std::to_string(count); ++frame) {
            HTTPRequest::WaitForNetwork(std::chrono::milliseconds(5));
            RunFrames();
        }
        ASSERT_EQ(lua.Eval("#seen"), std::to_string(count));
    }

    // Lua tables start at 1, and the first index past the end reads as "nil", which ends the loop.
    std::vector<std::string> Seen() const {
        std::vector<std::string> lines;
        for (int i = 1; lua.Eval(fmt::format("seen[{}]", i)) != "nil"; ++i)
            lines.push_back(lua.Eval(fmt::format("seen[{}]", i)));
        return lines;
    }

    // The server is declared before the Lua host and therefore outlives it; the constructor body
    // also needs its address.
    Server server;
    LogCapture log;
    LuaHost lua{{GameMod::LuaToHttpRequest::Register, GameMod::LuaToGameFunc::Register}};
};

TEST_F(HttpBindings, RequestsAnswersAndFailuresReachTheScripts) {
    // Each call returns the number of its request, counted up from 0. The concatenation keeps just
    // the first of gsub's two results.
    EXPECT_EQ(lua.Eval(R"(
        Varnok.NetWWWRequest(kServer:gsub("^http://", "") .. "/a", nil, function() seen[#seen + 1] = "begin a" end,
                             Record("a")),
        Varnok.NetWWWRequest(kServer .. "/b", "", nil, Record("b")),
        Varnok.NetWWWRequest(kServer .. "/c", "x\0y", nil, Record("c")),
        Varnok.NetWWWRequest(kServer .. "/missing", nil, nil, Record("missing")))"),
              "0, 1, 2, 3");
    // Four finish lines and the one from the begin callback of "a".
    RunUntilSeen(5);
    // A 404 sets the error but leaves the body readable. The s suffix keeps the zero byte in the
    // expected text, which a plain literal would end at, and the length of 3 shows that it
    // survived both ways.
    EXPECT_THAT(Seen(), ElementsAre("begin a", "a | nil | answer/a 8", "b | nil | answer/b 8", "c | nil | x\0y 3"s,
                                    "missing | 404 | answer/missing 14"));
    // A URL without a scheme gets "http://", an empty body is no body.
    EXPECT_THAT(server.Seen(), ElementsAre("GET /a", "GET /b", "POST /c x\0y"s, "GET /missing"));

    lua.Set("kRefused", RefusingUrl());
    lua.Run("Varnok.NetWWWRequest(kRefused, nil, nil, Record('refused'))");
    RunUntilSeen(6);
    const std::string refused = lua.Eval("seen[6]");
    EXPECT_THAT(refused, testing::StartsWith("refused | "));
    // The failure's message and where it was noticed, and no body to read.
    EXPECT_THAT(refused, HasSubstr("\n  at HTTPRequest.Send"));
    EXPECT_THAT(refused, HasSubstr("[SafeCall] : exception \n"));
}

TEST_F(HttpBindings, AFailingCallbackIsLoggedAndTheQueueGoesOn) {
    lua.Run(R"(
        Varnok.NetWWWRequest(kServer .. "/a", nil, nil, function() error("broken") end)
        Varnok.NetWWWRequest(kServer .. "/b", nil, nil, Record("b"))
        stopped = Varnok.NetWWWRequest(kServer .. "/c", nil, nil, Record("c"))
        Varnok.NetStopWWWRequest(stopped)
    )");
    // The failing callback of "a" writes no line and "c" is stopped while still queued, so one
    // line is enough.
    RunUntilSeen(1);
    // Ten more frames give a stopped request the chance to show up wrongly.
    RunFrames(10);
    EXPECT_THAT(Seen(), ElementsAre("b | nil | answer/b 8"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(testing::AllOf(testing::StartsWith("[PCall error]"), HasSubstr("broken"))));
}

TEST_F(HttpBindings, AReleasedRequestAndABadSelfRaise) {
    // The begin callback releases its request twice, and the second time does nothing. Record then
    // keeps the dead request, which the first three cases use.
    lua.Run(R"(
        Varnok.NetWWWRequest(kServer .. "/a", nil, function(request) request:Dispose() request:Dispose() end, Record("a"))
    )");
    RunUntilSeen(1);
    // Callbacks may be nil or left out, but another value that is no function raises. The two
    // requests to 'x' are checked for their number alone, as no frames run afterwards.
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"kept.error", "error: attempt to index error on a nil value"},
        {"kept.dataAsText", "error: attempt to index dataAsText on a nil value"},
        {"kept:Dispose()", ""},
        // The class table is a table, not a request.
        {"HTTPRequest.error", "error: unknown member name error"},
        {"HTTPRequest.bytes", "error: unknown member name bytes"},
        {"HTTPRequest.Dispose(nil)", "error: attempt to index Dispose on a nil value"},
        {"Varnok.NetWWWRequest(nil)", "error: [SafeCall] : exception \nClientException: NetWWWRequest needs a URL"},
        {"Varnok.NetWWWRequest('x', nil, 5)", "error: Converter : bad function"},
        {"Varnok.NetWWWRequest('x', nil, nil, {})", "error: Converter : bad function"},
        {"Varnok.NetWWWRequest('x', nil, print) >= 0", "true"},
        {"Varnok.NetWWWRequest('x') >= 0", "true"},
    };
    for (const auto& [expression, result] : cases) EXPECT_EQ(lua.Eval(expression), result) << expression;
    // Released inside its begin callback: the finish callback still came, and saw a dead request.
    EXPECT_THAT(Seen(), ElementsAre(HasSubstr("attempt to index")));
}

}  // namespace
}  // namespace veldrane::test
