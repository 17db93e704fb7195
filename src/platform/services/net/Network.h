// Name lookups and reachability probes. They block the caller and go by the machine's own time, even under the virtual
// clock. Addresses are texts such as "127.0.0.1" or "::1".
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldrane {

class Network {
public:
    using Milliseconds = std::chrono::milliseconds;

    static bool IsAddress(std::string_view text);
    static bool IsAddressV4(std::string_view text);

    // Empty when the name is unknown.
    static std::vector<std::string> Resolve(const std::string& host);
    // The same on a thread of its own, which is left behind when `limit` has passed.
    static std::vector<std::string> Resolve(const std::string& host, Milliseconds limit);

    struct UdpProbe {
        std::string address;
        uint16_t port = 0;
        std::string_view request;
        int copies = 1;
        Milliseconds limit{};
        // The probe goes on after a copy that could not be sent.
        std::function<void(const std::exception&)> onSendFailed;
    };
    // The time until that peer answers; none when it refuses or stays silent. Throws when there is no socket.
    static std::optional<Milliseconds> ProbeUdp(const UdpProbe& probe);

    enum class EchoOutcome { Answered, SendFailed, ReceiveFailed, TimedOut };
    struct EchoResult {
        EchoOutcome outcome = EchoOutcome::TimedOut;
        Milliseconds elapsed{};
    };
    // Sends a whole ICMP echo request over a raw IPv4 socket and waits for its reply. Throws without the permission.
    static EchoResult EchoRaw(const std::string& address, std::string_view request, Milliseconds limit);
    // An echo that the system builds around `data`, not to be fragmented. Throws without the permission.
    static EchoResult Echo(const std::string& address, std::string_view data, Milliseconds limit);
    // Whether an IPv4 packet, as a raw socket delivers it, is an echo reply with the identifier of that request.
    static bool IsEchoReply(std::string_view ipPacket, std::string_view request);
};

}  // namespace veldrane
