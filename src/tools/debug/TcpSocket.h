// An IPv4 TCP client socket that never blocks and needs no thread: its owner polls it, one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace veldrane::GM_TOOL {

class TcpSocket {
public:
    // Hears no error when the connection stands.
    using ConnectHandler = std::function<void(std::optional<std::string> error)>;

    TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    ~TcpSocket();

    // The handler runs inside a later Poll, also for an address that is not numeric, and never after destruction.
    void BeginConnect(const std::string& address, uint16_t port, ConnectHandler onDone);
    void Poll();

    // Both give the number of bytes moved, which is 0 when the peer is not ready, and none when the link has ended.
    std::optional<size_t> Send(std::string_view bytes);
    std::optional<size_t> Receive(std::span<char> room);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace veldrane::GM_TOOL
