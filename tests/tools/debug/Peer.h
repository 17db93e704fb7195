// A debug tool on the loopback interface, for the client's tests. It never blocks: each wait runs frames of the game
// until what it waits for has happened.
#pragma once

#include "platform/core/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veldrane::test {

struct Frame {
    std::string text;
    std::string data;
};

class Peer {
public:
    // Port 0 takes any free one.
    explicit Peer(uint16_t port = 0);
    Peer(const Peer&) = delete;
    ~Peer();

    uint16_t Port() const { return mPort; }
    // Stops listening, so that a connect is refused, and starts again on the same port.
    void StopListening();
    void Listen();

    // Runs frames until the client has connected; false when it has not within that many frames.
    bool Accept(int frames = 600);
    void Write(std::string_view bytes);
    void CloseConnection();

    // Runs frames until a whole frame has come.
    std::optional<Frame> ReadFrame(int frames = 600);
    // The frame's text as JSON.
    Json ReadJson(int frames = 600);
    // Runs frames and says whether the client closed its side.
    bool SeesClose(int frames = 120);

private:
    bool Fill();
    void Open(uint16_t port);

    int mListener = -1;
    int mConnection = -1;
    uint16_t mPort = 0;
    std::string mReceived;
};

// A frame as the tool writes it.
std::string MakeFrame(std::string_view text, std::string_view data = {});
// Of a head with any lengths.
std::string MakeHead(int32_t textSize, int32_t dataSize);

}  // namespace veldrane::test
