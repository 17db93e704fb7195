// The debug client: one TCP link to a developer's tool, which is sent the device report, every log line and the stat
// frames. A component of the application's root object. Main thread only, except where a comment says otherwise.
#pragma once

#include "platform/core/Format.h"
#include "platform/scene/Behaviour.h"
#include "tools/debug/ClientTcpStream.h"

namespace veldrane::GM_TOOL {

// A log message's "type" is the name of its value.
enum class LOG_TYPE { None, Note, Warning, Error, Verbose, VerboseWarning, VerboseError };

class TcpClient final : public Behaviour {
public:
    static void Describe(Type<TcpClient>& type);

    static constexpr float kReconnectSeconds = 5;
    // The tool's TCP port. Only tests move it, so that they can run side by side.
    static inline uint16_t port = 37406;

    // Null before Load and after DisconnectServer.
    static inline Ref<TcpClient> instance;

    // ---- The link.

    // Adds the client to that object and connects, unless there is one. A failure is silent and final.
    static void Load(GameObject& root);
    // Keeps trying, every five seconds. The address is not saved.
    static void ReconnectServer(const std::string& address);
    static void DisconnectServer();
    // Any thread.
    static bool Connected();

    // ---- The configuration file, "zq/GMTool.json" in the data folder.

    // None for a missing key and for an empty value.
    static std::optional<std::string> LoadConfig(std::string_view name);
    // No value removes the key. Throws when the file cannot be written.
    static void SaveConfig(std::string_view name, const std::optional<std::string>& value);
    static std::optional<std::string> LoadIP();
    static void SaveIP(const std::optional<std::string>& address);
    // The saved address, or else the one of the client's settings.
    static std::string LoadConfigIP();

    // ---- Sending. Whatever is sent while there is no open connection is lost.

    // Any thread, and it never throws. With arguments the message is a composite format.
    template <class... Args>
    static void fprintf(LOG_TYPE type, std::string_view message, const Args&... args) {
        SendLog(type, message, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
    }
    static void SendSystemInfo();
    // Any thread. A whole frame, as `ClientTcpStream::MakeBuffer` makes one.
    static void SendRaw(std::string_view frame);

    // Throws when the text or the data is too long for a frame.
    void SendText(std::string_view text, std::string_view data = {});
    void SendRawData(std::string_view frame);

    // ---- One client's connection.

    void ConnectServer();
    void CloseConnection();
    // A fresh client takes over, and connects after five seconds.
    void Reconnect(const std::string& address);
    bool IsConnecting() const { return m_connection != nullptr; }
    bool TcpConnected() const { return m_tcpstream && m_tcpstream->Connected(); }

    void OnUpdate() override;
    void OnDestroy() override;

    // A numeric IPv4 address.
    std::string ServerIP;

private:
    static TcpClient& CreateTcpClient(GameObject& root, const std::string& address, bool byConnectFirst);
    static void SendLog(LOG_TYPE type, std::string_view message, FormatArgs args);

    void Tick();
    void OnConnectAsync(std::optional<std::string> error);
    void OnConnect();
    void DoReconnect(const std::string& address);
    Routine waitForConnect();

    // Only while a connect is under way or has failed: the stream takes it over.
    std::unique_ptr<TcpSocket> m_connection;
    std::optional<std::string> m_connectionException;
    bool m_asyncConnected = false;
    bool m_ByConnectFirst = true;
    // Shared with the threads that are logging.
    std::shared_ptr<ClientTcpStream> m_tcpstream;
};

}  // namespace veldrane::GM_TOOL
