// HTTP peers on the loopback interface for the tests of the request queue and its Lua faces.
#pragma once

#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace veldrane::test {

// A loopback server that records what it was asked, in order.
class Server {
public:
    // Handlers run on the server's threads while the test goes on with its own. The constructor
    // returns only once the server is running, so a URL from it can be requested at once.
    Server() {
        mServer.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // Recorded before the answer goes out, so whoever has the answer will also find the
            // request in Seen.
            Record(request);
            // "/redirect?to=URL" sends the client on.
            if (request.path == "/redirect") return response.set_redirect(request.get_param_value("to"));
            // The 404 carries a body as well, "answer/missing".
            response.status = request.path == "/missing" ? 404 : 200;
            response.set_content("answer" + request.path, "text/plain");
        });
        mServer.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            // Sends the body back byte for byte, so that a test can see what arrived, zero bytes
            // included.
            response.set_content(request.body, "application/octet-stream");
        });
        // One request a connection, so that stopping does not wait for an idle client.
        mServer.set_keep_alive_max_count(1);
        // The system picks a free port. Binding before the thread starts means that mPort is set
        // early and needs no lock.
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::thread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Server(const Server&) = delete;
    ~Server() {
        // Stopping makes the listening call return, and only then can the join end. A thread still
        // joinable at its destruction would terminate the program.
        mServer.stop();
        mThread.join();
    }

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", mPort, path); }
    std::vector<std::string> Seen() {
        // Returns a copy made under the lock, since a handler may be appending meanwhile.
        const std::scoped_lock lock(mMutex);
        return mSeen;
    }

private:
    void Record(const httplib::Request& request) {
        const std::scoped_lock lock(mMutex);
        // An empty body adds no blank: "POST /b", but "POST /c x" with the body x. The path leaves
        // out the query, so a redirect is listed as "GET /redirect".
        mSeen.push_back(request.method + " " + request.path + (request.body.empty() ? "" : " " + request.body));
    }

    httplib::Server mServer;
    int mPort = 0;
    std::thread mThread;
    std::mutex mMutex;
    std::vector<std::string> mSeen;
};

// A socket that accepts connections and never answers.
class SilentServer {
public:
    SilentServer() : mSocket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        bind(mSocket, reinterpret_cast<sockaddr*>(&address), length);
        // Nothing ever calls accept. The system completes connections from this backlog by itself,
        // so a client connects, sends its request and then waits.
        listen(mSocket, 4);
        // Port 0 asked for any free port, so the real one can be read back only after the bind.
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
    }
    // The object owns its descriptor; a copy would close it a second time.
    SilentServer(const SilentServer&) = delete;
    ~SilentServer() { close(mSocket); }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}/", mPort); }

private:
    int mSocket;
    int mPort = 0;
};

// A port on which nothing listens.
inline std::string RefusingUrl() {
    // Binding finds a free port, and the socket closes when the function returns, after the URL
    // has been built. A connection to that port is then refused.
    const SilentServer closed;
    return closed.Url();
}

// Answers every datagram to its sender, after a delay.
class UdpEcho {
public:
    explicit UdpEcho(std::chrono::milliseconds delay = {}) : mSocket(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        bind(mSocket, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        // Receiving gives up after 20 ms, so the loop gets to look at mStop. Without this limit
        // the destructor could wait forever for a datagram.
        const timeval wait{.tv_sec = 0, .tv_usec = 20000};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        mThread = std::thread([this, delay] {
            // A longer datagram is cut to its first 512 bytes.
            char buffer[512];
            while (!mStop) {
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                const ssize_t size =
                    recvfrom(mSocket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
                // Covers the time-out as well as an empty datagram, which gets no answer.
                if (size <= 0) continue;
                // The loop sleeps with each datagram in hand, so delays add up: with 50 ms, two
                // that arrive together are answered after about 50 and 100 ms.
                std::this_thread::sleep_for(delay);
                sendto(mSocket, buffer, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
            }
        });
    }
    UdpEcho(const UdpEcho&) = delete;
    ~UdpEcho() {
        // The order matters: the thread uses the socket until it has been joined, so the close
        // comes last.
        mStop = true;
        mThread.join();
        close(mSocket);
    }
    int Port() const { return mPort; }

private:
    int mSocket;
    int mPort = 0;
    // Written by the destructor and read by the thread, hence atomic.
    std::atomic<bool> mStop = false;
    std::thread mThread;
};

}  // namespace veldrane::test
