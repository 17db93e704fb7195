#include "tools/debug/ClientTcpStream.h"

#include "platform/core/Error.h"
#include "platform/core/Unicode.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace veldrane::GM_TOOL {
namespace {

void PutLittleEndian(char* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

int32_t GetLittleEndian(const char* in) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return static_cast<int32_t>(value);
}

}  // namespace

void ClientTcpStream::CheckLimitThenThrow(size_t size) {
    if (size > k_pkg_data_max) throw ClientException("TCPStream data_max : " + std::to_string(size));
}

std::string ClientTcpStream::MakeSendData(std::string_view text, size_t dataSize) {
    // The limit is on the worst case of the text's encoding: three bytes for each UTF-16 unit, and three more.
    constexpr size_t kBytesPerUnit = 3;
    CheckLimitThenThrow(kBytesPerUnit * Utf16Length(text) + kBytesPerUnit);
    CheckLimitThenThrow(dataSize);
    std::string frame(k_pkg_head_size, '\0');
    PutLittleEndian(frame.data(), static_cast<uint32_t>(text.size()));
    PutLittleEndian(frame.data() + 4, static_cast<uint32_t>(dataSize));
    frame += text;
    return frame;
}

std::string ClientTcpStream::MakeBuffer(const Json& object, size_t dataSize) {
    std::string frame = MakeSendData(JsonText(object), dataSize);
    frame.resize(frame.size() + dataSize, '\0');
    return frame;
}

ClientTcpStream::ClientTcpStream(std::unique_ptr<TcpSocket> socket) : m_socket(std::move(socket)) {}

bool ClientTcpStream::Connected() const {
    const std::scoped_lock lock(mLock);
    return m_socket != nullptr;
}

void ClientTcpStream::Close() {
    const std::scoped_lock lock(mLock);
    Drop();
}

void ClientTcpStream::Drop() {
    m_socket.reset();
    mUnsent.clear();
    mSentSize = 0;
    m_buffer_shadow.clear();
    m_buffer_shadow.shrink_to_fit();
    m_recv_size = 0;
    m_msgqueue.clear();
}

void ClientTcpStream::SendText(std::string_view text, std::string_view data) {
    // Built outside the lock, and checked before anything goes out.
    const std::string head = MakeSendData(text, data.size());
    const std::scoped_lock lock(mLock);
    Enqueue(head, data);
}

void ClientTcpStream::SendRaw(std::string_view frame) {
    const std::scoped_lock lock(mLock);
    Enqueue(frame, {});
}

void ClientTcpStream::Enqueue(std::string_view first, std::string_view second) {
    if (!m_socket) return;
    if (mUnsent.size() - mSentSize + first.size() + second.size() > kMaxUnsentBytes) return;
    if (mSentSize == mUnsent.size()) {
        mUnsent.clear();
        mSentSize = 0;
    }
    mUnsent.append(first);
    mUnsent.append(second);
    Flush();
}

void ClientTcpStream::Flush() {
    while (m_socket && mSentSize < mUnsent.size()) {
        const std::optional<size_t> sent = m_socket->Send(std::string_view(mUnsent).substr(mSentSize));
        // A failed send does not end the stream: the receive side notices a dead link.
        if (!sent || *sent == 0) break;
        mSentSize += *sent;
    }
    if (mSentSize == mUnsent.size()) {
        mUnsent.clear();
        mSentSize = 0;
    } else if (mSentSize > mUnsent.size() / 2) {
        mUnsent.erase(0, mSentSize);
        mSentSize = 0;
    }
}

void ClientTcpStream::Pump() {
    const std::scoped_lock lock(mLock);
    if (!m_socket) return;
    m_socket->Poll();
    Flush();
    Receive();
}

void ClientTcpStream::Receive() {
    while (m_socket) {
        const bool shadow = !m_buffer_shadow.empty();
        char* room = shadow ? m_buffer_shadow.data() : m_buffer.data();
        const size_t length = shadow ? m_buffer_shadow.size() : m_buffer.size();
        const std::optional<size_t> count = m_socket->Receive({room + m_recv_size, length - m_recv_size});
        if (!count) return Drop();
        if (*count == 0) return;
        DoRecv(*count);
    }
}

void ClientTcpStream::DoRecv(size_t count) {
    m_recv_size += count;
    if (m_buffer_shadow.empty()) return ParseBuffer();
    if (m_recv_size < m_buffer_shadow.size()) return;

    // The large frame is whole. Its buffer goes, and the next frame starts in the receive buffer.
    std::string body = std::move(m_buffer_shadow);
    m_buffer_shadow = {};
    m_recv_size = 0;
    MakeTcpMessage(body);
}

void ClientTcpStream::ParseBuffer() {
    size_t p = 0;
    while (m_recv_size >= k_pkg_head_size) {
        const int32_t text = GetLittleEndian(m_buffer.data() + p);
        const int32_t data = GetLittleEndian(m_buffer.data() + p + 4);
        if (text < 1 || static_cast<size_t>(text) > k_pkg_data_max || data < 0 ||
            static_cast<size_t>(data) > k_pkg_data_max) {
            return Drop();
        }
        m_text_size = static_cast<size_t>(text);
        m_data_size = static_cast<size_t>(data);
        const size_t frame = k_pkg_head_size + m_text_size + m_data_size;
        if (m_recv_size < frame) {
            if (frame <= m_buffer.size()) break;
            // Too large for the receive buffer: it gets a buffer of its own, of exactly its text and data.
            m_buffer_shadow.assign(m_text_size + m_data_size, '\0');
            const size_t held = m_recv_size - k_pkg_head_size;
            std::memcpy(m_buffer_shadow.data(), m_buffer.data() + p + k_pkg_head_size, held);
            m_recv_size = held;
            return;
        }
        MakeTcpMessage({m_buffer.data() + p + k_pkg_head_size, m_text_size + m_data_size});
        m_recv_size -= frame;
        p += frame;
    }
    if (p > 0 && m_recv_size > 0) std::memmove(m_buffer.data(), m_buffer.data() + p, m_recv_size);
}

void ClientTcpStream::MakeTcpMessage(std::string_view body) {
    TcpMessage message;
    message.text.assign(body.substr(0, m_text_size));
    if (m_data_size > 0) message.data.assign(body.substr(m_text_size, m_data_size));
    m_text_size = m_data_size = 0;
    m_msgqueue.push_back(std::move(message));
}

bool ClientTcpStream::Peek() {
    const std::scoped_lock lock(mLock);
    TopMsg.reset();
    if (!m_socket) return false;
    if (!m_msgqueue.empty()) {
        TopMsg = std::move(m_msgqueue.front());
        m_msgqueue.pop_front();
    }
    return true;
}

}  // namespace veldrane::GM_TOOL
