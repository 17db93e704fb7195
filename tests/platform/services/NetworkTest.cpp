/*
 * Checks Network against a real peer on the loopback and against packets built by hand. UdpPeer
 * opens a socket, publishes its port and answers one datagram from a thread; the probe tests aim
 * ProbeUdp at that port and expect an answer, a stranger's answer or a refusal. The other tests
 * need no peer.
 */
#include "platform/services/net/Network.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace veldrane::test {
namespace {

using namespace std::chrono_literals;

// A loopback UDP socket that answers the first datagram, from itself or from another socket of its own.
class UdpPeer {
public:
    explicit UdpPeer(bool answerFromElsewhere = false) : mAnswerFromElsewhere(answerFromElsewhere) {
        mFd = Bound();
        sockaddr_in address{};
        socklen_t length = sizeof(address);
        // The socket was bound to port 0, so the system chose the port; this reads it back.
        getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        mThread = std::thread([this] { Answer(); });
    }
    UdpPeer(const UdpPeer&) = delete;
    ~UdpPeer() {
        // The order matters: the shutdown is there to wake a recvfrom that still waits, the join
        // lets the thread finish, and the close comes once nobody uses the descriptor.
        shutdown(mFd, SHUT_RDWR);
        mThread.join();
        close(mFd);
    }

    uint16_t port = 0;

private:
    static int Bound() {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        return fd;
    }

    void Answer() const {
        char buffer[16];
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        if (recvfrom(mFd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length) <= 0) return;
        // A second socket has a port of its own, so the answer comes from an address that was not
        // asked.
        const int out = mAnswerFromElsewhere ? Bound() : mFd;
        sendto(out, "ok", 2, 0, reinterpret_cast<sockaddr*>(&from), length);
        if (out != mFd) close(out);
    }

    bool mAnswerFromElsewhere;
    int mFd = -1;
    std::thread mThread;
};

Network::UdpProbe Probe(uint16_t port) {
    return {.address = "127.0.0.1", .port = port, .request = "req", .copies = 5, .limit = 300ms, .onSendFailed = {}};
}

TEST(NetworkTest, AddressesAreToldFromNames) {
    const std::tuple<std::string_view, bool, bool> cases[] = {
        {"127.0.0.1", true, true}, {"::1", true, false}, {"localhost", false, false}, {"1.2.3", false, false}};
    for (const auto& [text, address, v4] : cases) {
        EXPECT_EQ(Network::IsAddress(text), address) << text;
        EXPECT_EQ(Network::IsAddressV4(text), v4) << text;
    }
}

TEST(NetworkTest, LookupsFindTheLoopbackAndNothingForAnUnknownName) {
    EXPECT_THAT(Network::Resolve("localhost"), testing::Contains(testing::AnyOf("127.0.0.1", "::1")));
    EXPECT_THAT(Network::Resolve("localhost", 4000ms), testing::Contains(testing::AnyOf("127.0.0.1", "::1")));
    EXPECT_THAT(Network::Resolve("no-such-host.invalid"), testing::IsEmpty());
    EXPECT_THAT(Network::Resolve(""), testing::IsEmpty());
}

TEST(NetworkTest, AUdpProbeTimesOnlyItsPeersAnswer) {
    const UdpPeer peer;
    const std::optional<Network::Milliseconds> answered = Network::ProbeUdp(Probe(peer.port));
    ASSERT_TRUE(answered);
    EXPECT_LT(*answered, 300ms);

    const UdpPeer stranger(true);
    EXPECT_FALSE(Network::ProbeUdp(Probe(stranger.port)));
}

TEST(NetworkTest, AUdpProbeOfAClosedPortEndsAtTheRefusal) {
    uint16_t closed = 0;
    {
        const UdpPeer gone;
        closed = gone.port;
    }
    const auto start = std::chrono::steady_clock::now();
    Network::UdpProbe probe = Probe(closed);
    // With a limit of 3 seconds, an end within 1 shows that the refusal ended the probe and not
    // the clock.
    probe.limit = 3000ms;
    EXPECT_FALSE(Network::ProbeUdp(probe));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
}

// An IPv4 header of 20 bytes, then an ICMP message.
std::string IpPacket(std::string_view icmp, uint8_t versionAndLength = 0x45) {
    std::string packet(20, '\0');
    // 0x45 means version 4 and a header of 5 words, 5 * 4 = 20 bytes.
    packet[0] = static_cast<char>(versionAndLength);
    return packet + std::string(icmp);
}

TEST(NetworkTest, OnlyAnEchoReplyToTheRequestCounts) {
    using namespace std::string_literals;
    // The suffix s keeps the zero bytes, where a plain C string would end. Type 8 is an echo
    // request and type 0 its reply; bytes 4 and 5 are the identifier, 2d 00, that ties them
    // together.
    const std::string request = "\x08\x00\x25\x5a\x2d\x00\x00\x00"s + std::string(24, '#');
    const std::string reply = "\x00\x00\x25\x62\x2d\x00\x00\x00"s + std::string(24, '#');
    const std::string otherId = "\x00\x00\x25\x62\x2e\x00\x00\x00"s;
    const std::string unreachable = "\x03\x03\x00\x00\x2d\x00\x00\x00"s;
    EXPECT_TRUE(Network::IsEchoReply(IpPacket(reply), request));
    EXPECT_FALSE(Network::IsEchoReply(IpPacket(otherId), request));
    EXPECT_FALSE(Network::IsEchoReply(IpPacket(unreachable), request));
    // 0x4F claims a header of 15 * 4 = 60 bytes, while the packet has 20 + 32 = 52.
    EXPECT_FALSE(Network::IsEchoReply(IpPacket(reply, 0x4F), request));
    // 24 bytes leave 4 of the ICMP message, which ends before the identifier.
    EXPECT_FALSE(Network::IsEchoReply(IpPacket(reply).substr(0, 24), request));
    EXPECT_FALSE(Network::IsEchoReply("", request));
}

}  // namespace
}  // namespace veldrane::test
