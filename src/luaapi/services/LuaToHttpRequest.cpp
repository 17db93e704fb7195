/*
 * Lets scripts start and stop HTTP requests, read their results and measure a ping. NetWWWRequest
 * packs the script's two callbacks into a RefWeaks holder and passes it along as the request's
 * user data. The shared handlers OnHTTPBegin and OnHTTPComplete get the holder back, pick the
 * function in their slot and call it protected with the request. The script then reads error,
 * bytes or dataAsText from that request, which works until it is disposed.
 */
#include "luaapi/services/LuaToHttpRequest.h"

#include "app/device/qv_gameware.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Unicode.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

constexpr int kBeginSlot = 0;
constexpr int kFinishSlot = 1;
constexpr int kPingFailed = -1;

// A request that the queue has released counts as dead too.
HTTPRequest& LiveRequest(std::string_view member) {
    // The type is tested before the conversion, so a wrong self ends up as a null pointer and gets
    // one of the messages below. A table as self gets a different text from other values.
    const std::shared_ptr<HTTPRequest> request =
        IsType(1, TypeOf<HTTPRequest>()) ? Get<HTTPRequest>(1) : std::shared_ptr<HTTPRequest>();
    if (!request || request->IsDisposed()) {
        if (IsTable(1)) throw ScriptError(fmt::format("unknown member name {}", member));
        throw ScriptError(fmt::format("attempt to index {} on a nil value", member));
    }
    return *request;
}

const HTTPResponse& RequireResponse(const HTTPRequest& request) {
    if (!request.Response()) Fail("the request to {} has no response", request.Url());
    return *request.Response();
}

int GetError(lua_State*) {
    const HTTPRequest& request = LiveRequest("error");
    // A response decides first: nil for success, otherwise its status code as a number, such as
    // 404. Without one, a failure gives its message and stack trace as text, and a request with
    // neither gives the fixed text. Scripts must therefore expect nil, a number or a string.
    if (const auto& response = request.Response()) return response->IsSuccess() ? PutNil() : Put(response->statusCode);
    if (const auto& failure = request.Failure()) return Put(failure->message + "\n" + failure->stackTrace);
    return Put("No Exception");
}

int GetBytes(lua_State*) { return Put(ByteArray{RequireResponse(LiveRequest("bytes")).data}); }

// Goes through ToValidUtf8, so the text can differ from the raw data, which the bytes property
// gives.
int GetDataAsText(lua_State*) { return Put(ToValidUtf8(RequireResponse(LiveRequest("dataAsText")).data)); }

// Releasing twice is no error.
int Dispose(lua_State*) {
    const std::shared_ptr<HTTPRequest> request =
        IsType(1, TypeOf<HTTPRequest>()) ? Get<HTTPRequest>(1) : std::shared_ptr<HTTPRequest>();
    if (!request) throw ScriptError("attempt to index Dispose on a nil value");
    request->Dispose();
    return 0;
}

constexpr LuaBinding kHTTPRequest[] = {
    Property("error", GetError, nullptr),
    Property("bytes", GetBytes, nullptr),
    Property("dataAsText", GetDataAsText, nullptr),
    {"Dispose", Dispose},
};

Orlin::HTTPWrapMgr::OnHTTPFunc CallSlot(int slot) {
    return [slot](const HTTPRequestPtr& request, const std::any& userData) {
        // The pointer form of any_cast gives null for user data of another type and does not
        // throw. The type named here must match exactly what NetWWWRequest passes in.
        const auto* holder = std::any_cast<std::shared_ptr<LuaToHttpRequest::RefWeaks>>(&userData);
        const LuaFunction* function = holder && *holder ? (*holder)->Slot(slot) : nullptr;
        if (!function || !State()) return;
        // A copy, and the holder kept: the function may stop its own request.
        const std::shared_ptr<LuaToHttpRequest::RefWeaks> keep = *holder;
        const LuaFunction call = *function;
        const LuaStackGuard guard(State());
        // The function is pushed first and the request after it, as the single argument.
        const int top = PCallCreate(State(), call);
        LuaToAddonMgr::Weak::Push(ClientObject(request));
        PCall(State(), top, 1, 0);
    };
}

}  // namespace

const LuaFunction* LuaToHttpRequest::RefWeaks::Slot(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // empty function also counts as no slot, so callers test one pointer.
    if (index < 0 || index >= std::ssize(functions)) return nullptr;
    const LuaFunction& function = functions[static_cast<size_t>(index)];
    return function ? &function : nullptr;
}

// One handler for each slot serves all requests; what differs between requests travels in the
// holder.
const Orlin::HTTPWrapMgr::OnHTTPFunc LuaToHttpRequest::OnHTTPBegin = CallSlot(kBeginSlot);
const Orlin::HTTPWrapMgr::OnHTTPFunc LuaToHttpRequest::OnHTTPComplete = CallSlot(kFinishSlot);

void LuaToHttpRequest::Register(lua_State*) { RegisterClass<HTTPRequest>("HTTPRequest", kHTTPRequest); }

int LuaToHttpRequest::NetWWWRequest(lua_State*) {
    if (!IsType<std::string>(1)) Fail("NetWWWRequest needs a URL");
    std::string url = Get<std::string>(1);
    // An address without either scheme is taken as plain http.
    if (!url.starts_with("http://") && !url.starts_with("https://")) url.insert(0, "http://");
    std::string body = Get<std::string>(2);
    auto holder = std::make_shared<RefWeaks>();
    // An absent callback is none, as nil is.
    const auto callback = [](int index) { return IsArg(index) ? Get<LuaFunction>(index) : LuaFunction(); };
    // The order has to match the slot constants: argument 3 is slot 0, called at the start, and
    // argument 4 is slot 1, called at the end.
    holder->functions = {callback(3), callback(4)};
    // An empty body means no post data at all, not an empty post.
    std::optional<std::string> post = body.empty() ? std::nullopt : std::optional(std::move(body));
    return Put(Orlin::HTTPWrapMgr::CreateHTTPRequest(std::move(url), std::move(post), std::move(holder), OnHTTPBegin,
                                                     OnHTTPComplete));
}

int LuaToHttpRequest::NetStopWWWRequest(lua_State*) {
    Orlin::HTTPWrapMgr::StopHTTPRequest(Get<int>(1));
    return 0;
}

// A port that is not a number is a failure like any other.
int LuaToHttpRequest::NetGetPing(lua_State*) {
    const std::string server = Get<std::string>(1);
    // Both arguments are read outside the try block, so only a ClientException from the ping
    // itself becomes -1.
    const int timeout = Get<int>(2);
    try {
        return Put(qv_gameware::MyPingByUDP(server, timeout));
    } catch (const ClientException&) {
        return Put(kPingFailed);
    }
}

}  // namespace veldrane::GameMod
