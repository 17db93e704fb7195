#include "app/device/qv_gameware.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/services/net/Network.h"

namespace veldrane {
namespace {

using Milliseconds = Network::Milliseconds;

constexpr Milliseconds kDnsWait{4000};
constexpr std::string_view kUdpRequest = "req";
constexpr int kUdpCopies = 5;
constexpr std::string_view kEchoData = "iep";

// The echo request of MyPing.
constexpr uint8_t kEchoRequest = 8;
constexpr uint16_t kEchoIdentifier = 45;
constexpr int kEchoDataLength = 24;
constexpr char kEchoFill = 0x23;
constexpr int kEchoPacketSize = 32;

void PutLittleEndian(std::string& buffer, uint16_t value) {
    buffer += static_cast<char>(value & 0xFF);
    buffer += static_cast<char>(value >> 8);
}

// The 16-bit words of a packet as little-endian numbers.
std::vector<uint16_t> Words(std::string_view bytes) {
    std::vector<uint16_t> words(bytes.size() / 2);
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] =
            static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return words;
}

Milliseconds Limit(int timeout) { return Milliseconds(std::max(timeout, 0)); }

}  // namespace

int qv_gameware::Serialize(const IcmpPacket& packet, std::string& buffer, int size, int dataLength) {
    buffer.clear();
    buffer += static_cast<char>(packet.Type);
    buffer += static_cast<char>(packet.SubCode);
    PutLittleEndian(buffer, packet.CheckSum);
    PutLittleEndian(buffer, packet.Identifier);
    PutLittleEndian(buffer, packet.SequenceNumber);
    buffer.append(packet.Data.substr(0, static_cast<size_t>(std::max(dataLength, 0))));
    const auto count = static_cast<int>(buffer.size());
    return count == size ? count : -1;
}

uint16_t qv_gameware::checksum(std::span<const uint16_t> words, int count) {
    uint32_t sum = 0;
    for (const uint16_t word : words.first(std::min(static_cast<size_t>(std::max(count, 0)), words.size())))
        sum += word;
    uint32_t folded = (sum >> 16) + (sum & 0xFFFF);
    folded += folded >> 16;
    return static_cast<uint16_t>(~folded & 0xFFFF);
}

std::string qv_gameware::gethostip(const std::string& host) {
    if (Network::IsAddress(host)) return host;
    for (const std::string& address : Network::Resolve(host)) {
        if (Network::IsAddressV4(address)) return address;
    }
    return {};
}

// The lookup's own thread is left behind when it is late, and its answer then goes nowhere.
std::optional<std::string> qv_gameware::GetAddressFromHost(const std::string& host) {
    const uint32_t start = Clock::TickCount();
    std::optional<std::string> chosen;
    try {
        const std::vector<std::string> addresses = Network::Resolve(host, kDnsWait);
        if (!addresses.empty()) chosen = addresses[static_cast<size_t>(Random::Range(0, std::ssize(addresses)))];
    } catch (const ClientException&) {
        // As no answer.
        chosen.reset();
    }
    FWDebugUtil::LogNote("dns rst diff: {0},{1}", Clock::TickCount() - start, chosen.value_or(""));
    return chosen;
}

int qv_gameware::MyPingByUDP(std::string_view host, int timeout) {
    const size_t colon = host.find(':');
    std::string name;
    uint16_t port = 0;
    if (colon != std::string_view::npos) {
        name = host.substr(0, colon);
        const std::optional<uint16_t> number = ParseNumber<uint16_t>(host.substr(colon + 1));
        if (!number) Fail("\"{}\" is no port", host.substr(colon + 1));
        port = *number;
    }
    const std::optional<std::string> address = GetAddressFromHost(name);
    if (!address) return -1;
    try {
        const std::optional<Milliseconds> answered = Network::ProbeUdp({
            .address = *address,
            .port = port,
            .request = kUdpRequest,
            .copies = kUdpCopies,
            .limit = Limit(timeout),
            .onSendFailed = [](const std::exception& error) { FWDebugUtil::Exception(error); },
        });
        return answered ? static_cast<int>(answered->count()) : -1;
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
        return -1;
    }
}

int qv_gameware::MyPing(const std::string& host, int timeout) {
    IcmpPacket packet{.Type = kEchoRequest, .Identifier = kEchoIdentifier};
    packet.Data.assign(kEchoDataLength, kEchoFill);
    std::string bytes;
    if (Serialize(packet, bytes, kEchoPacketSize, kEchoDataLength) < 0) return -2;
    const std::vector<uint16_t> words = Words(bytes);
    packet.CheckSum = checksum(words, static_cast<int>(words.size()));
    if (Serialize(packet, bytes, kEchoPacketSize, kEchoDataLength) < 0) return -3;

    const std::string address = gethostip(host);
    if (address.empty() || !Network::IsAddressV4(address)) return -1;
    // Only the target's reply to this very request counts.
    const Network::EchoResult result = Network::EchoRaw(address, bytes, Limit(timeout));
    switch (result.outcome) {
        case Network::EchoOutcome::Answered: return static_cast<int>(result.elapsed.count());
        case Network::EchoOutcome::SendFailed: return -4;
        case Network::EchoOutcome::ReceiveFailed: return -5;
        case Network::EchoOutcome::TimedOut: return -6;
    }
    return -6;
}

int qv_gameware::Ping(const std::string& ip, int timeout) {
    const Network::EchoResult result = Network::Echo(ip, kEchoData, Limit(timeout));
    return result.outcome == Network::EchoOutcome::Answered ? static_cast<int>(result.elapsed.count()) : -1;
}

}  // namespace veldrane
