/*
 * Runs the link to the debug tool through a component that is replaced, not reused, on a
 * reconnect. ConnectServer starts a socket, Tick polls it, OnConnectAsync notes the outcome, and
 * OnConnect then wraps the socket in a stream or hands over to a fresh client. The stream is also
 * published under a lock in gStream, which is how the static senders reach it from other threads
 * without touching the component. Settings are read once into a JSON object and written back whole
 * on a save.
 */
#include "tools/debug/TcpClient.h"

#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Application.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Files.h"
#include "platform/device/SystemInfo.h"
#include "tools/debug/LogTool.h"

#include <nlohmann/json.hpp>

namespace veldrane::GM_TOOL {
namespace {

const RegisteredType<TcpClient> kTcpClientType;

constexpr std::string_view kConfigFolder = "zq";
constexpr std::string_view kConfigFile = "zq/GMTool.json";
constexpr std::string_view kServerIpKey = "server_ip";

// SendLog indexes this by the value of LOG_TYPE, so the names must keep the enum's order: Warning
// is 2 and finds the third name.
constexpr std::array kLogTypeNames{"None", "Note", "Warning", "Error", "Verbose", "VerboseWarning", "VerboseError"};

// The stream of the live client, for the threads that log. The main thread sets it.
std::mutex gStreamLock;
std::shared_ptr<ClientTcpStream> gStream;

void Publish(std::shared_ptr<ClientTcpStream> stream) {
    const std::scoped_lock lock(gStreamLock);
    gStream = std::move(stream);
}

// Hands out a shared copy, so a thread that is still sending keeps the stream's object in
// existence after the main thread has withdrawn it.
std::shared_ptr<ClientTcpStream> CurrentStream() {
    const std::scoped_lock lock(gStreamLock);
    return gStream;
}

std::string ConfigPath() { return Application::persistentDataPath + "/" + std::string(kConfigFile); }

// The file's object as it was read, so that keys of the scripts' own survive a save. A missing or damaged file gives
// an empty one.
Json MakeConfig() {
    Json loaded = Json::object();
    const std::string path = ConfigPath();
    try {
        // When reading or parsing throws, the assignment does not happen and the empty object from
        // above remains.
        if (Files::Exists(path)) loaded = ParseJson(Files::Read(path));
    } catch (const ClientException& error) {
        EngineLog::Warning(error.what());
    }
    if (!loaded.is_object()) {
        EngineLog::Warning(Format("{0} is not a JSON object, so the debug tool's settings start empty", path));
        loaded = Json::object();
    }
    return loaded;
}

Json& GMConfigData() {
    // Read at the first use and kept for the run. A later change to the file on disk is not
    // noticed, and the next save overwrites it.
    static Json config = MakeConfig();
    return config;
}

GameObject& RootObject() {
    if (!AppRoot::component) throw ClientException("the debug client needs the application's root object");
    return AppRoot::component->GetGameObject();
}

}  // namespace

void TcpClient::Describe(Type<TcpClient>& type) { type.Base<Behaviour>(); }

// ---- The link.

void TcpClient::Load(GameObject& root) {
    if (instance) return;
    CreateTcpClient(root, LoadConfigIP(), true).ConnectServer();
}

void TcpClient::ReconnectServer(const std::string& address) {
    if (instance) return instance->Reconnect(address);
    CreateTcpClient(RootObject(), address, false).ConnectServer();
}

void TcpClient::DisconnectServer() {
    if (!instance) return;
    TcpClient& client = *instance;
    // Cleared before the component is destroyed, so that a reconnect requested right afterwards
    // makes a new client and does not pick up the one that is going.
    instance = nullptr;
    client.CloseConnection();
    Destroy(&client);
}

bool TcpClient::Connected() {
    const std::shared_ptr<ClientTcpStream> stream = CurrentStream();
    return stream && stream->Connected();
}

TcpClient& TcpClient::CreateTcpClient(GameObject& root, const std::string& address, bool byConnectFirst) {
    auto& client = root.AddComponent<TcpClient>();
    client.ServerIP = address;
    client.m_ByConnectFirst = byConnectFirst;
    instance = &client;
    return client;
}

// ---- The configuration file.

std::optional<std::string> TcpClient::LoadConfig(std::string_view name) {
    const Json& config = GMConfigData();
    const auto found = config.find(name);
    // A value of another JSON type, such as a number, counts as missing.
    if (found == config.end() || !found->is_string()) return std::nullopt;
    std::string value = found->get<std::string>();
    if (value.empty()) return std::nullopt;
    return value;
}

// The object in memory changes before the file does, so after a failed write LoadConfig still
// gives the new value.
void TcpClient::SaveConfig(std::string_view name, const std::optional<std::string>& value) {
    Json& config = GMConfigData();
    if (value) {
        config[std::string(name)] = *value;
    } else {
        config.erase(std::string(name));
    }
    Files::MakeFolder(Application::persistentDataPath + "/" + std::string(kConfigFolder));
    Files::Replace(ConfigPath(), JsonText(config));
}

std::optional<std::string> TcpClient::LoadIP() { return LoadConfig(kServerIpKey); }

void TcpClient::SaveIP(const std::optional<std::string>& address) { SaveConfig(kServerIpKey, address); }

std::string TcpClient::LoadConfigIP() {
    if (auto address = LoadIP()) return std::move(*address);
    return ClientSettings::Get().debugServerAddress;
}

// ---- Sending.

void TcpClient::SendLog(LOG_TYPE type, std::string_view message, FormatArgs args) {
    const std::shared_ptr<ClientTcpStream> stream = CurrentStream();
    if (!stream) return;
    std::string text;
    try {
        // Without arguments the message is taken literally. With them, a malformed format falls
        // back to the raw message below, so the line is sent unformatted and not lost.
        text = args.empty() ? std::string(message) : FormatList(message, args);
    } catch (const ClientException&) {
        text = message;
    }
    Json line = Json::object();
    line["event"] = "log";
    line["type"] = kLogTypeNames.at(static_cast<size_t>(type));
    line["text"] = std::move(text);
    try {
        stream->SendText(JsonText(line));
    } catch (const ClientException&) {
        // Longer than a frame can carry: the tool never sees it, and the game goes on.
        return;
    }
}

void TcpClient::SendSystemInfo() {
    const std::shared_ptr<ClientTcpStream> stream = CurrentStream();
    if (!stream) return;
    Json report = Json::object();
    report["event"] = "SystemInfo";
    report["Gmx.SystemInfo.deviceModel"] = SystemInfo::deviceModel;
    report["Gmx.SystemInfo.deviceName"] = SystemInfo::deviceName;
    report["Gmx.SystemInfo.deviceType"] = std::string(DeviceTypeName(SystemInfo::deviceType));
    report["Gmx.SystemInfo.deviceUniqueIdentifier"] = SystemInfo::deviceUniqueIdentifier;
    report["Gmx.SystemInfo.graphicsDeviceName"] = SystemInfo::graphicsDeviceName;
    report["Gmx.SystemInfo.graphicsDeviceVendor"] = SystemInfo::graphicsDeviceVendor;
    report["Gmx.SystemInfo.graphicsDeviceVersion"] = SystemInfo::graphicsDeviceVersion;
    report["Gmx.SystemInfo.graphicsMemorySize"] = std::to_string(SystemInfo::graphicsMemorySize);
    report["Gmx.SystemInfo.graphicsShaderLevel"] = std::to_string(SystemInfo::graphicsShaderLevel);
    report["Gmx.SystemInfo.operatingSystem"] = SystemInfo::operatingSystem;
    report["Gmx.SystemInfo.processorCount"] = std::to_string(SystemInfo::processorCount);
    report["Gmx.SystemInfo.processorType"] = SystemInfo::processorType;
    report["Gmx.SystemInfo.systemMemorySize"] = std::to_string(SystemInfo::systemMemorySize);
    stream->SendText(JsonText(report));
}

void TcpClient::SendRaw(std::string_view frame) {
    if (const std::shared_ptr<ClientTcpStream> stream = CurrentStream()) stream->SendRaw(frame);
}

void TcpClient::SendText(std::string_view text, std::string_view data) {
    if (m_tcpstream) m_tcpstream->SendText(text, data);
}

void TcpClient::SendRawData(std::string_view frame) {
    if (m_tcpstream) m_tcpstream->SendRaw(frame);
}

// ---- One client's connection.

void TcpClient::ConnectServer() {
    // The outcome of an earlier attempt is cleared first, or the next Tick could take it for this
    // one's.
    m_connectionException.reset();
    m_asyncConnected = false;
    m_connection = std::make_unique<TcpSocket>();
    // The completion arrives during a later Poll, so it holds a Ref and tests it before use.
    m_connection->BeginConnect(ServerIP, port, [self = Ref<TcpClient>(this)](std::optional<std::string> error) {
        if (self) self->OnConnectAsync(std::move(error));
    });
}

// Just records the outcome. OnConnect, which moves or drops the socket, is run by Tick once the
// socket's Poll has returned.
void TcpClient::OnConnectAsync(std::optional<std::string> error) {
    m_connectionException = std::move(error);
    m_asyncConnected = true;
}

// With an open stream this pumps it; otherwise it drives a pending connect. The flag is lowered
// before OnConnect, so one outcome is handled once.
void TcpClient::Tick() {
    if (TcpConnected()) {
        m_tcpstream->Pump();
        // Nothing acts on what the tool sends; it is taken off the queue so that it cannot pile up.
        while (m_tcpstream->Peek() && m_tcpstream->TopMsg) {
        }
        return;
    }
    // Runs the connect's completion, which may set the flag below.
    if (m_connection) m_connection->Poll();
    if (!m_asyncConnected) return;
    m_asyncConnected = false;
    OnConnect();
}

void TcpClient::OnConnect() {
    if (m_connectionException) {
        // The client of start-up stays as it is, socket and all, until a script reconnects it.
        if (m_ByConnectFirst) return;
        FWDebugUtil::LogError("GMTool OnConnect error : {0}", *m_connectionException);
        CloseConnection();
        // ServerIP belongs to this client, but the new one copies it before this one is destroyed.
        return DoReconnect(ServerIP);
    }
    try {
        m_tcpstream = std::make_shared<ClientTcpStream>(std::move(m_connection));
        m_connection = nullptr;
        // Published before the two calls below, because SendSystemInfo and the log handler find
        // the stream through CurrentStream and would send nothing without it.
        Publish(m_tcpstream);
        FWDebugUtil::LogWarning("GMTool client connected");
        LogTool::RegisterVerboseLogs();
        SendSystemInfo();
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("GMTool OnConnect error : {0}", error.what());
    }
}

void TcpClient::Reconnect(const std::string& address) {
    CloseConnection();
    DoReconnect(address);
}

void TcpClient::DoReconnect(const std::string& address) {
    // Creating the next client also points instance at it. When this one is destroyed, OnDestroy
    // sees that instance is another client and leaves it alone.
    TcpClient& next = CreateTcpClient(RootObject(), address, false);
    // The wait runs on the new client, since this one is about to be destroyed. The new client is
    // not marked as the first, so a failure leads to another attempt after the same pause.
    next.StartRoutine(next.waitForConnect());
    Destroy(this);
}

Routine TcpClient::waitForConnect() {
    co_yield WaitForSeconds{kReconnectSeconds};
    ConnectServer();
}

// May be called repeatedly, as happens when OnDestroy follows a disconnect or a reconnect: without
// a stream it ends after dropping any pending socket, and does not touch the log subscription that
// a newer client may have made.
void TcpClient::CloseConnection() {
    m_connection = nullptr;
    if (!m_tcpstream) return;
    m_tcpstream->Close();
    // Withdraws the shared stream just when it is this client's own, so a newer client's stream
    // stays published.
    if (CurrentStream() == m_tcpstream) Publish(nullptr);
    m_tcpstream = nullptr;
    LogTool::UnregisterVerboseLogs();
}

void TcpClient::OnUpdate() {
    // A client that has been replaced but not yet destroyed must not go on polling.
    if (instance.Get() == this) Tick();
}

void TcpClient::OnDestroy() {
    CloseConnection();
    if (instance.Get() == this) instance = nullptr;
}

}  // namespace veldrane::GM_TOOL
