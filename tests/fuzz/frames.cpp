// The debug client's stream as a tool sends it: frame heads, texts and data over a real loopback connection, in
// whatever pieces the socket delivers. Each whole frame is a command for the client's handlers, which read and write
// the data folder (the fuzzer's own) and reload the tables in the game's Lua state, and whose replies go out through
// the game's debug client to a second connection.
#include "fuzz/FuzzSupport.h"
#include "support/Engine.h"
#include "support/LuaHost.h"
#include "tools/debug/ClientTcpStream.h"
#include "tools/debug/GMTcpEvents.h"
#include "tools/debug/TcpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

using namespace veldrane;
using namespace veldrane::GM_TOOL;

namespace {

constexpr int kMaxPumps = 10000;
constexpr int kPumpsBeforeClose = 3;

struct Listener {
    Listener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 4) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            Fail("cannot listen on the loopback interface");
        }
        port = ntohs(address.sin_port);
    }
    int fd = -1;
    uint16_t port = 0;
};

// The game's debug client, connected to the listener, so that the replies of the commands go out as they would.
struct ReplyPeer {
    explicit ReplyPeer(const Listener& listener) {
        TcpClient::port = listener.port;
        TcpClient::Load(AppRoot::component->GetGameObject());
        for (int i = 0; !TcpClient::Connected() && i < kMaxPumps; ++i) test::RunFrames();
        fd = accept(listener.fd, nullptr, nullptr);
        if (!TcpClient::Connected() || fd < 0) Fail("the debug client did not connect");
    }
    // Sends what the client has queued and reads it, so that the client need never drop a reply.
    void Drain() const {
        test::RunFrames();
        std::array<char, 65536> buffer{};
        while (recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0) {
        }
    }
    int fd = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Listener listener;
    static const test::LuaHost host;
    static const ReplyPeer replies(listener);
    auto socket = std::make_unique<TcpSocket>();
    bool connected = false;
    socket->BeginConnect("127.0.0.1", listener.port, [&](std::optional<std::string> error) {
        if (error) Fail("cannot connect: {}", *error);
        connected = true;
    });
    for (int i = 0; !connected && i < kMaxPumps; ++i) socket->Poll();
    const int peer = accept(listener.fd, nullptr, nullptr);
    if (!connected || peer < 0) Fail("the loopback connection did not stand");

    ClientTcpStream stream(std::move(socket));
    std::string_view unsent = fuzz::Text(data, size);
    int pumpsSinceSent = 0;
    for (int i = 0; i < kMaxPumps && stream.Peek(); ++i) {
        if (!unsent.empty()) {
            const ssize_t sent = send(peer, unsent.data(), unsent.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent > 0) unsent.remove_prefix(static_cast<size_t>(sent));
        } else if (++pumpsSinceSent == kPumpsBeforeClose) {
            // Not at once: the stream drops what it has queued when the peer closes.
            shutdown(peer, SHUT_WR);
        }
        stream.Pump();
        while (stream.Peek() && stream.TopMsg) {
            fuzz::Refusable([&] { GMTcpEvents::Instance().Execute(EventInfo::FromMessage(*stream.TopMsg)); });
        }
    }
    close(peer);
    replies.Drain();
    return 0;
}
