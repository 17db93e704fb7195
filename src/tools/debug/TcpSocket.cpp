/*
 * Wraps an asio socket that makes progress when its owner calls Poll. BeginConnect queues the
 * connect or notes a bad address, and Poll runs the completion and passes the outcome to the
 * handler once. Send and Receive translate asio's results into a byte count, zero for "try later",
 * or none for a link that has ended.
 */
#include "tools/debug/TcpSocket.h"

#include <asio.hpp>

namespace veldrane::GM_TOOL {

struct TcpSocket::State {
    // Declared before the socket that uses it, so it is destroyed after it.
    asio::io_context context;
    asio::ip::tcp::socket socket{context};
    std::optional<std::string> pendingError;
    ConnectHandler onConnected;
    bool connectDone = false;
};

TcpSocket::TcpSocket() : mState(std::make_unique<State>()) {}

TcpSocket::~TcpSocket() {
    asio::error_code ignored;
    static_cast<void>(mState->socket.close(ignored));
}

void TcpSocket::BeginConnect(const std::string& address, uint16_t port, ConnectHandler onDone) {
    State& state = *mState;
    state.onConnected = std::move(onDone);
    state.connectDone = false;

    asio::error_code error;
    const asio::ip::address_v4 ip = asio::ip::make_address_v4(address, error);
    if (error) {
        state.pendingError = "\"" + address + "\" is not a numeric IPv4 address";
        return;
    }
    // The lambda refers to the state directly. That holds because completions run inside Poll and
    // the state stays at one heap address for the socket's life.
    state.socket.async_connect({ip, port}, [&state](const asio::error_code& result) {
        state.connectDone = true;
        if (result) {
            state.pendingError = result.message();
            return;
        }
        asio::error_code ignored;
        static_cast<void>(state.socket.non_blocking(true, ignored));
        static_cast<void>(state.socket.set_option(asio::ip::tcp::no_delay(true), ignored));
    });
}

void TcpSocket::Poll() {
    State& state = *mState;
    state.context.poll();
    // A context that has run out of work counts as stopped, and without a restart later polls
    // would run nothing.
    state.context.restart();
    if (!state.onConnected) return;
    // A bad address sets the error without connectDone, so either one means there is an outcome.
    if (!state.connectDone && !state.pendingError) return;
    // The handler may destroy this socket, so nothing of it is touched afterwards.
    ConnectHandler handler = std::move(state.onConnected);
    handler(std::exchange(state.pendingError, std::nullopt));
}

std::optional<size_t> TcpSocket::Send(std::string_view bytes) {
    if (!mState->socket.is_open()) return std::nullopt;
    asio::error_code error;
    const size_t sent = mState->socket.write_some(asio::buffer(bytes.data(), bytes.size()), error);
    if (error == asio::error::would_block || error == asio::error::try_again) return 0;
    if (error) return std::nullopt;
    return sent;
}

std::optional<size_t> TcpSocket::Receive(std::span<char> room) {
    if (!mState->socket.is_open()) return std::nullopt;
    // A read into no room also yields zero bytes, which the test below would take for the peer's
    // close.
    if (room.empty()) return 0;
    asio::error_code error;
    const size_t received = mState->socket.read_some(asio::buffer(room.data(), room.size()), error);
    if (error == asio::error::would_block || error == asio::error::try_again) return 0;
    // The peer's orderly close is the end of the link as much as an error is.
    if (error || received == 0) return std::nullopt;
    return received;
}

}  // namespace veldrane::GM_TOOL
