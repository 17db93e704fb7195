/*
 * Plays the server end of a debug connection over plain sockets, in the same thread as the client
 * under test. Open makes the listening socket and Accept takes one connection from it. Incoming
 * bytes pass through Fill into mReceived, and ReadFrame cuts whole frames off its front. A frame
 * is an eight-byte head with the lengths of text and data, four bytes apiece, followed by the two
 * parts.
 */
#include "platform/core/Error.h"
#include "support/Engine.h"
#include "tools/debug/DebugClientFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace veldrane::test {

const RegisteredType<TestRoot> kTestRootType;

Peer::Peer(uint16_t port) { Open(port); }

// The port stays in mPort for Listen, and -1 keeps Accept and the destructor off the closed
// descriptor. An accepted connection lives on.
void Peer::StopListening() {
    close(mListener);
    mListener = -1;
}

void Peer::Listen() { Open(mPort); }

void Peer::Open(uint16_t port) {
    mListener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    // Lets Listen bind the same port again while earlier connections still linger in the system.
    setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(mListener, 4) != 0) {
        throw ClientException(std::string("the test peer cannot listen: ") + std::strerror(errno));
    }
    socklen_t length = sizeof(address);
    getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    fcntl(mListener, F_SETFL, O_NONBLOCK);
}

Peer::~Peer() {
    CloseConnection();
    if (mListener >= 0) close(mListener);
}

bool Peer::Accept(int frames) {
    for (int i = 0; i < frames && mConnection < 0; ++i) {
        RunFrames();
        if (mListener >= 0) mConnection = accept(mListener, nullptr, nullptr);
    }
    // On Linux an accepted socket does not take over the listener's flags; without this, recv in
    // Fill would wait and no frame of the client could run.
    if (mConnection >= 0) fcntl(mConnection, F_SETFL, O_NONBLOCK);
    return mConnection >= 0;
}

void Peer::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that ends the process.
        const ssize_t written = send(mConnection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && errno != EAGAIN) throw ClientException("the test peer cannot write");
        if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
        if (written <= 0) RunFrames();
    }
}

void Peer::CloseConnection() {
    if (mConnection >= 0) close(mConnection);
    mConnection = -1;
}

// True once the client has closed its side and the bytes before that are in mReceived; false when
// nothing more is there for now.
bool Peer::Fill() {
    std::array<char, 65536> buffer{};
    while (mConnection >= 0) {
        const ssize_t count = recv(mConnection, buffer.data(), buffer.size(), 0);
        if (count == 0) return true;
        if (count < 0) return false;
        mReceived.append(buffer.data(), static_cast<size_t>(count));
    }
    return false;
}

std::optional<Frame> Peer::ReadFrame(int frames) {
    const auto sizeAt = [this](size_t offset) {
        uint32_t value = 0;
        std::memcpy(&value, mReceived.data() + offset, 4);
        return static_cast<size_t>(value);
    };
    for (int i = 0; i <= frames; ++i) {
        Fill();
        if (mReceived.size() >= 8) {
            const size_t text = sizeAt(0);
            const size_t data = sizeAt(4);
            // With text 5 and data 3 a frame takes 16 bytes: data starts at 13, and bytes from 16
            // on stay for the next call.
            if (mReceived.size() >= 8 + text + data) {
                Frame frame{mReceived.substr(8, text), mReceived.substr(8 + text, data)};
                mReceived.erase(0, 8 + text + data);
                return frame;
            }
        }
        RunFrames();
    }
    return std::nullopt;
}

Json Peer::ReadJson(int frames) {
    const std::optional<Frame> frame = ReadFrame(frames);
    if (!frame) throw ClientException("no frame came");
    return ParseJson(frame->text);
}

bool Peer::SeesClose(int frames) {
    for (int i = 0; i < frames; ++i) {
        RunFrames();
        if (Fill()) return true;
    }
    return false;
}

std::string MakeHead(int32_t textSize, int32_t dataSize) {
    std::string head(8, '\0');
    std::memcpy(head.data(), &textSize, 4);
    std::memcpy(head.data() + 4, &dataSize, 4);
    return head;
}

std::string MakeFrame(std::string_view text, std::string_view data) {
    return MakeHead(static_cast<int32_t>(text.size()), static_cast<int32_t>(data.size())) + std::string(text) +
           std::string(data);
}

}  // namespace veldrane::test
