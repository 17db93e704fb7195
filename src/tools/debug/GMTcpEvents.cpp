#include "tools/debug/GMTcpEvents.h"

#include "config/records/MBLoader.h"
#include "foundation/GameGlobal.h"
#include "luahost/LuaToAddonMgr.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Screen.h"
#include "tools/debug/TcpClient.h"

#include <nlohmann/json.hpp>

namespace veldrane::GM_TOOL {
namespace {

using Clock = std::chrono::system_clock;

constexpr std::string_view kHandlerPrefix = "GM_handle_";
constexpr size_t kListingRoom = 16000;
// From 1601-01-01 to 1970-01-01, in the 100-nanosecond steps of a Windows file time.
constexpr int64_t kFileTimeEpochOffset = 116444736000000000;

struct NamedHandler {
    std::string_view name;
    GMTcpEvents::Handler handler;
};

#define GM_HANDLER(name) \
    NamedHandler { #name, &GMTcpEvents::name }
constexpr std::array kHandlers{
    GM_HANDLER(GM_handle_get_static_property),
    GM_HANDLER(GM_handle_data_file),
    GM_HANDLER(GM_handle_reload_mb),
    GM_HANDLER(GM_handle_perf_update),
};
#undef GM_HANDLER

template <class T>
GMTcpEvents::PropertyReader Reads(const T& value) {
    return [&value]() -> std::optional<std::string> {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            return std::to_string(value);
        }
    };
}

std::map<std::string, GMTcpEvents::PropertyReader, std::less<>>& Properties() {
    static std::map<std::string, GMTcpEvents::PropertyReader, std::less<>> properties{
        {"Gmx.Application.persistentDataPath", Reads(Application::persistentDataPath)},
        {"Gmx.Application.dataPath", Reads(Application::dataPath)},
        {"Gmx.Application.version", Reads(Application::version)},
        {"Gmx.Application.targetFrameRate", Reads(Application::targetFrameRate)},
        {"Gmx.Screen.width", [] { return std::optional(std::to_string(Screen::Width())); }},
        {"Gmx.Screen.height", [] { return std::optional(std::to_string(Screen::Height())); }},
        {"Gmx.SystemInfo.deviceModel", Reads(SystemInfo::deviceModel)},
        {"Gmx.SystemInfo.deviceUniqueIdentifier", Reads(SystemInfo::deviceUniqueIdentifier)},
        {"Gmx.SystemInfo.operatingSystem", Reads(SystemInfo::operatingSystem)},
        {"Gmx.SystemInfo.systemMemorySize", Reads(SystemInfo::systemMemorySize)},
        {"GameGlobal.FPS", Reads(GameGlobal::FPS)},
        {"GameGlobal.IsEEA", Reads(GameGlobal::IsEEA)},
        {"GameGlobal.NoADS", Reads(GameGlobal::NoADS)},
        {"GameGlobal.SwitchMusic", Reads(GameGlobal::SwitchMusic)},
        {"GameGlobal.IsAppStarted", Reads(GameGlobal::IsAppStarted)},
    };
    return properties;
}

std::string DataRoot() {
    std::string root = Application::persistentDataPath;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// A name from the tool stays inside the data folder: no absolute path, no step up.
bool IsInsideRoot(std::string_view name) {
    if (name.starts_with('/') || name.find('\0') != std::string_view::npos) return false;
    for (const std::string_view step : Split(name, '/')) {
        if (step == "..") return false;
    }
    return true;
}

// The listing shows the time of the device's own zone.
std::string LocalTimeText(Clock::time_point time) {
    return Format("{0:yyyy-MM-dd HH:mm:ss}", time + veldrane::Clock::LocalOffset(time));
}

// A file name may hold a quote or a backslash, which must not break the listing's JSON.
std::string EscapedName(std::string_view name) {
    std::string escaped;
    for (const char c : name) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void AppendListing(std::string& out, const std::string& folder) {
    out += '{';
    bool first = true;
    for (const FileEntry& entry : Files::List(folder)) {
        if (!first) out += ',';
        first = false;
        AppendFormat(out, "\"{0}\":", std::array{FormatArg(EscapedName(entry.name))});
        if (entry.isFolder) {
            AppendListing(out, folder + "/" + entry.name);
        } else {
            AppendFormat(out, "[\"{0}\",{1}]",
                         std::array{FormatArg(LocalTimeText(entry.writeTime)), FormatArg(entry.size)});
        }
    }
    out += '}';
}

void SendPath(Json& reply, const std::string& root, const std::string& name) {
    reply["name"] = name;
    const std::string path = name.empty() ? root : root + "/" + name;
    const std::optional<FileEntry> entry = Files::Stat(path);
    if (!entry) return;
    if (!entry->isFolder) {
        reply["isdir"] = "false";
        return GMTcpEvents::Send(reply, Files::Read(path));
    }
    reply["isdir"] = "true";
    GMTcpEvents::Send(reply);
    for (const FileEntry& child : Files::List(path)) {
        SendPath(reply, root, name.empty() ? child.name : name + "/" + child.name);
    }
}

// The clock counts nanoseconds in 64 bits, which spans about 292 years either side of 1970: a file time outside that
// is refused like one that is no number.
Clock::time_point FromFileTime(std::string_view text) {
    constexpr int64_t kReachInSteps =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::duration::max()).count() * 10;
    const std::optional<int64_t> steps = ParseNumber<int64_t>(text);
    if (!steps || *steps < kFileTimeEpochOffset - kReachInSteps || *steps > kFileTimeEpochOffset + kReachInSteps) {
        throw ClientException(Format("\"{0}\" is not a file time", text));
    }
    const auto sinceEpoch = std::chrono::microseconds((*steps - kFileTimeEpochOffset) / 10);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceEpoch));
}

const std::string& Required(const EventInfo& info, std::string_view key) {
    const std::string* value = info[key];
    if (!value) throw ClientException(Format("the command has no \"{0}\"", key));
    return *value;
}

}  // namespace

EventInfo EventInfo::FromMessage(const TcpMessage& message) {
    const Json object = ParseJson(message.text);
    if (!object.is_object()) throw ClientException("a command is a JSON object");
    EventInfo info;
    for (const auto& [key, value] : object.items()) info.data[key] = JsonValueText(value);
    if (!message.data.empty()) info.m_byData = message.data;
    return info;
}

const std::string* EventInfo::operator[](std::string_view key) const {
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}

GMTcpEvents& GMTcpEvents::Instance() {
    static GMTcpEvents mInstance;
    return mInstance;
}

GMTcpEvents::GMTcpEvents() {
    for (const auto& [name, handler] : kHandlers) m_handlers.emplace(name.substr(kHandlerPrefix.size()), handler);
}

void GMTcpEvents::RegisterStaticProperty(std::string name, PropertyReader reader) {
    Properties().insert_or_assign(std::move(name), std::move(reader));
}

void GMTcpEvents::Execute(const EventInfo& info) {
    const std::string* event = info["event"];
    if (!event) return;
    const auto found = m_handlers.find(*event);
    if (found == m_handlers.end()) return TcpClient::fprintf(LOG_TYPE::Error, "Event not found : {0}", *event);
    try {
        found->second(info);
    } catch (const ClientException& error) {
        TcpClient::fprintf(LOG_TYPE::Error, "[Event error]{0}\n{1} ", *event, error.what());
    }
}

void GMTcpEvents::Send(const Json& reply, std::string_view data) {
    if (TcpClient::instance) TcpClient::instance->SendText(JsonText(reply), data);
}

void GMTcpEvents::GM_handle_get_static_property(const EventInfo& info) {
    Json reply = Json::object();
    for (const std::string_view item : Split(Required(info, "data"), ',')) {
        std::optional<std::string> value;
        try {
            const auto found = Properties().find(item);
            if (found == Properties().end() || item.rfind('.') == std::string_view::npos) {
                throw ClientException("there is no such static property");
            }
            value = found->second();
        } catch (const ClientException& error) {
            TcpClient::fprintf(LOG_TYPE::Error, "Failed get property : {0}\n{1} ", item, error.what());
        }
        reply[std::string(item)] = value.value_or("(null)");
    }
    const std::string* replyEvent = info["event_reply"];
    reply["event"] = replyEvent ? *replyEvent : std::string();
    Send(reply);
}

void GMTcpEvents::GM_handle_data_file(const EventInfo& info) {
    const std::string& name = Required(info, "name");
    const std::string* kind = info["kind"];
    const std::string root = DataRoot();

    Json reply = Json::object();
    reply["event"] = Required(info, "event");
    reply["kind"] = kind ? *kind : std::string();
    reply["name"] = name;
    reply["root"] = root;
    if (!IsInsideRoot(name) || !kind) return Send(reply);

    const std::string path = name.empty() ? root : root + "/" + name;
    if (*kind == "list") {
        if (Files::FolderExists(path)) {
            std::string listing;
            listing.reserve(kListingRoom);
            AppendListing(listing, path);
            reply["data"] = std::move(listing);
        } else {
            TcpClient::fprintf(LOG_TYPE::Error, "bad directory name : {0}", path);
        }
        return Send(reply);
    }
    if (*kind == "get") return SendPath(reply, root, name);
    if (*kind == "put") {
        const std::string* isDir = info["isdir"];
        if (isDir && *isDir == "true") {
            Files::MakeFolder(path);
        } else {
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos && slash > 0) Files::MakeFolder(path.substr(0, slash));
            Files::Replace(path, info.m_byData.value_or(std::string()));
            Files::SetWriteTime(path, FromFileTime(Required(info, "time")));
        }
        return Send(reply);
    }
    if (*kind == "del") {
        if (const std::optional<FileEntry> entry = Files::Stat(path)) {
            if (entry->isFolder) {
                Files::DeleteFolder(path);
            } else {
                Files::Delete(path);
            }
        }
        return Send(reply);
    }
    Send(reply);
}

void GMTcpEvents::GM_handle_reload_mb(const EventInfo&) {
    const auto start = std::chrono::steady_clock::now();
    Orlin::MBLoader::LoadAll();
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    TcpClient::fprintf(LOG_TYPE::None, "[MB load] {0}ms", static_cast<int64_t>(taken.count()));
    LuaToAddonMgr::Call("lua_mb", "reload");
}

void GMTcpEvents::GM_handle_perf_update(const EventInfo&) {}

}  // namespace veldrane::GM_TOOL
