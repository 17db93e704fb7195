#include "platform/services/net/Network.h"

#include "platform/core/Error.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace veldrane {
namespace {

using Milliseconds = Network::Milliseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr size_t kReceiveBuffer = 256;
constexpr uint8_t kEchoReply = 0;
constexpr size_t kIcmpHeader = 8;

class Socket {
public:
    Socket(int domain, int type, int protocol) : mFd(::socket(domain, type | SOCK_CLOEXEC, protocol)) {
        if (mFd < 0) Fail("no socket: {}", std::strerror(errno));
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { ::close(mFd); }
    int Fd() const { return mFd; }

private:
    int mFd;
};

// An address and a port in the form that the sockets take.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_UNSPEC;
};

SocketAddress ToSocketAddress(const std::string& address, uint16_t port) {
    SocketAddress result;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&result.storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&result.storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        result.length = sizeof(sockaddr_in);
        result.family = AF_INET;
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        result.length = sizeof(sockaddr_in6);
        result.family = AF_INET6;
    } else {
        Fail("\"{}\" is no address", address);
    }
    return result;
}

std::string AddressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* bytes = address->sa_family == AF_INET
                            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr)
                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return inet_ntop(address->sa_family, bytes, text, sizeof(text)) ? text : "";
}

Milliseconds Since(SteadyClock::time_point start) {
    return std::chrono::duration_cast<Milliseconds>(SteadyClock::now() - start);
}

// Waits for something to read until the limit has passed since `start`. False when the time is up.
bool WaitReadable(int fd, SteadyClock::time_point start, Milliseconds limit) {
    const Milliseconds left = limit - Since(start);
    if (left.count() < 0) return false;
    pollfd poll{.fd = fd, .events = POLLIN, .revents = 0};
    const int ready = ::poll(&poll, 1, static_cast<int>(left.count()) + 1);
    return ready > 0 || (ready < 0 && errno == EINTR);
}

// The time since `start` at which a reply that `accept` takes arrived.
template <class Accept>
Network::EchoResult AwaitEcho(int fd, SteadyClock::time_point start, Milliseconds limit, Accept accept) {
    char buffer[kReceiveBuffer];
    while (WaitReadable(fd, start, limit)) {
        sockaddr_storage from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t received =
            ::recvfrom(fd, buffer, sizeof(buffer), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            return {Network::EchoOutcome::ReceiveFailed, Since(start)};
        }
        if (accept(std::string_view(buffer, static_cast<size_t>(received)), reinterpret_cast<sockaddr*>(&from))) {
            return {Network::EchoOutcome::Answered, Since(start)};
        }
    }
    return {Network::EchoOutcome::TimedOut, Since(start)};
}

bool SameIcmpRequest(std::string_view icmp, std::string_view request) {
    return icmp.size() >= kIcmpHeader && request.size() >= kIcmpHeader && static_cast<uint8_t>(icmp[0]) == kEchoReply &&
           icmp[1] == 0 && icmp.substr(4, 4) == request.substr(4, 4);
}

}  // namespace

bool Network::IsAddress(std::string_view text) {
    in6_addr bytes{};
    const std::string address(text);
    return IsAddressV4(text) || inet_pton(AF_INET6, address.c_str(), &bytes) == 1;
}

bool Network::IsAddressV4(std::string_view text) {
    in_addr bytes{};
    const std::string address(text);
    return inet_pton(AF_INET, address.c_str(), &bytes) == 1;
}

std::vector<std::string> Network::Resolve(const std::string& host) {
    if (host.empty()) return {};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owned(found, &freeaddrinfo);
    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6) continue;
        std::string text = AddressText(entry->ai_addr);
        if (!text.empty() && std::ranges::find(addresses, text) == addresses.end())
            addresses.push_back(std::move(text));
    }
    return addresses;
}

// Each lookup has its own shared state, so a late answer cannot reach a later caller, and its thread is detached, so
// that it cannot hold up the end of the program.
std::vector<std::string> Network::Resolve(const std::string& host, Milliseconds limit) {
    struct Lookup {
        std::mutex lock;
        std::condition_variable done;
        std::optional<std::vector<std::string>> addresses;
    };
    const auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        std::vector<std::string> addresses = Resolve(host);
        const std::lock_guard guard(lookup->lock);
        lookup->addresses = std::move(addresses);
        lookup->done.notify_all();
    }).detach();
    std::unique_lock guard(lookup->lock);
    lookup->done.wait_for(guard, limit, [&lookup] { return lookup->addresses.has_value(); });
    return lookup->addresses.value_or(std::vector<std::string>());
}

// The socket is connected, so the system passes on only the peer's datagrams, and tells of a refusal.
std::optional<Milliseconds> Network::ProbeUdp(const UdpProbe& probe) {
    const SocketAddress peer = ToSocketAddress(probe.address, probe.port);
    const Socket socket(peer.family, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&peer.storage), peer.length) != 0) {
        Fail("cannot reach {}:{}: {}", probe.address, probe.port, std::strerror(errno));
    }
    const SteadyClock::time_point start = SteadyClock::now();
    for (int copy = 0; copy < probe.copies; ++copy) {
        if (::send(socket.Fd(), probe.request.data(), probe.request.size(), MSG_NOSIGNAL) < 0 && probe.onSendFailed) {
            probe.onSendFailed(ClientException(fmt::format("send to {}: {}", probe.address, std::strerror(errno))));
        }
    }
    char buffer[kReceiveBuffer];
    while (WaitReadable(socket.Fd(), start, probe.limit)) {
        const ssize_t received = ::recv(socket.Fd(), buffer, sizeof(buffer), MSG_DONTWAIT);
        if (received >= 0) return Since(start);
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return std::nullopt;
    }
    return std::nullopt;
}

Network::EchoResult Network::EchoRaw(const std::string& address, std::string_view request, Milliseconds limit) {
    const Socket socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    const SocketAddress target = ToSocketAddress(address, 0);
    const SteadyClock::time_point start = SteadyClock::now();
    if (::sendto(socket.Fd(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target.storage),
                 target.length) < 0) {
        return {EchoOutcome::SendFailed, Since(start)};
    }
    return AwaitEcho(socket.Fd(), start, limit, [&](std::string_view packet, const sockaddr* from) {
        return AddressText(from) == address && IsEchoReply(packet, request);
    });
}

// A datagram socket for ICMP: the system fills in the identifier and passes back only this socket's replies.
Network::EchoResult Network::Echo(const std::string& address, std::string_view data, Milliseconds limit) {
    const Socket socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    const int dontFragment = IP_PMTUDISC_DO;
    ::setsockopt(socket.Fd(), IPPROTO_IP, IP_MTU_DISCOVER, &dontFragment, sizeof(dontFragment));
    std::string request = {'\x08', '\0', '\0', '\0', '\0', '\0', '\0', '\x01'};
    request += data;
    const SocketAddress target = ToSocketAddress(address, 0);
    const SteadyClock::time_point start = SteadyClock::now();
    if (::sendto(socket.Fd(), request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target.storage),
                 target.length) < 0) {
        return {EchoOutcome::SendFailed, Since(start)};
    }
    return AwaitEcho(socket.Fd(), start, limit, [&](std::string_view icmp, const sockaddr* from) {
        return AddressText(from) == address && icmp.size() >= kIcmpHeader &&
               static_cast<uint8_t>(icmp[0]) == kEchoReply && icmp.substr(6, 2) == request.substr(6, 2);
    });
}

bool Network::IsEchoReply(std::string_view ipPacket, std::string_view request) {
    if (ipPacket.empty()) return false;
    const size_t headerLength = (static_cast<uint8_t>(ipPacket[0]) & 0x0F) * 4u;
    if (headerLength < 20 || ipPacket.size() < headerLength) return false;
    return SameIcmpRequest(ipPacket.substr(headerLength), request);
}

}  // namespace veldrane
