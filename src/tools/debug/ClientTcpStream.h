// The frames of one open debug connection, in both directions; docs/debug-client.md has their layout. Any thread may
// send: frames stay whole and keep their order. Nothing here waits for the peer.
#pragma once

#include "platform/core/Json.h"
#include "tools/debug/TcpSocket.h"

#include <array>
#include <deque>
#include <mutex>

namespace veldrane::GM_TOOL {

struct TcpMessage {
    std::string text;
    std::string data;
};

class ClientTcpStream {
public:
    static constexpr size_t k_pkg_head_size = 8;
    // Of the text and of the data, each.
    static constexpr size_t k_pkg_data_max = 0x200000;
    // What a slow peer may leave unread. Frames that do not fit are dropped whole.
    static constexpr size_t kMaxUnsentBytes = 8 * k_pkg_data_max;

    // A whole frame whose last `dataSize` bytes are zero, for the caller to fill and send as often as it likes.
    static std::string MakeBuffer(const Json& object, size_t dataSize);
    // The head and the text of a frame.
    static std::string MakeSendData(std::string_view text, size_t dataSize);
    static void CheckLimitThenThrow(size_t size);

    explicit ClientTcpStream(std::unique_ptr<TcpSocket> socket);

    bool Connected() const;
    void Close();

    // Throws when the text or the data is too long.
    void SendText(std::string_view text, std::string_view data = {});
    void SendRaw(std::string_view frame);

    // Once a frame: sends what is waiting and assembles what has come. The peer's close, a receive error and a head
    // with impossible lengths each close the stream.
    void Pump();
    // Takes the next message into `TopMsg`, which is empty when there is none. False once the stream is closed.
    bool Peek();
    std::optional<TcpMessage> TopMsg;

private:
    static constexpr size_t kReceiveBufferSize = 4000;

    // All of these run under the lock.
    void Drop();
    void Enqueue(std::string_view first, std::string_view second);
    void Flush();
    void Receive();
    void DoRecv(size_t count);
    void ParseBuffer();
    void MakeTcpMessage(std::string_view body);

    mutable std::mutex mLock;
    std::unique_ptr<TcpSocket> m_socket;

    std::string mUnsent;
    // How much of `mUnsent` has gone out.
    size_t mSentSize = 0;

    std::array<char, kReceiveBufferSize> m_buffer{};
    // The text and data of a frame that is larger than `m_buffer`, while it comes in.
    std::string m_buffer_shadow;
    // Of whichever buffer is being filled.
    size_t m_recv_size = 0;
    size_t m_text_size = 0;
    size_t m_data_size = 0;
    std::deque<TcpMessage> m_msgqueue;
};

}  // namespace veldrane::GM_TOOL
