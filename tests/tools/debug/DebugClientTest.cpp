/*
 * Tests the debug client against a peer that plays the tool. The first tests use a bare stream, to
 * check framing and size limits; the later ones run the whole client on the fixture's root object,
 * from its greeting and log lines to reconnecting, a slow peer, the configuration and the
 * statistics. Frames come off the peer in the order they were sent, so a test must read the
 * greeting and the device report before it can see its own.
 */
#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/device/SystemInfo.h"
#include "platform/scene/GameObject.h"
#include "support/Engine.h"
#include "tools/debug/DebugClientFixture.h"
#include "tools/debug/LogTool.h"
#include "tools/debug/LowMemoryManager.h"
#include "tools/debug/TcpClient.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace veldrane::test {
namespace {

using GM_TOOL::ClientTcpStream;
using GM_TOOL::LOG_TYPE;
using GM_TOOL::TcpClient;
using GM_TOOL::TcpMessage;
using GM_TOOL::TcpSocket;
using testing::ElementsAre;

// A stream on a connection to the peer, without the client around it.
std::shared_ptr<ClientTcpStream> Connect(Peer& peer) {
    auto socket = std::make_unique<TcpSocket>();
    bool connected = false;
    // A refusal leaves `connected` false, so the loop below runs out after 600 rounds and the test
    // fails instead of hanging.
    socket->BeginConnect("127.0.0.1", peer.Port(), [&](std::optional<std::string> error) { connected = !error; });
    for (int i = 0; i < 600 && !connected; ++i) {
        socket->Poll();
        if (!connected) peer.Accept(1);
    }
    EXPECT_TRUE(connected);
    EXPECT_TRUE(peer.Accept());
    return std::make_shared<ClientTcpStream>(std::move(socket));
}

// Stops at `expected` messages or after 600 rounds, so a missing message shows as a wrong count.
// One round takes all that is ready, so there may be more than `expected`.
std::vector<TcpMessage> Drain(ClientTcpStream& stream, size_t expected) {
    std::vector<TcpMessage> messages;
    for (int i = 0; i < 600 && messages.size() < expected; ++i) {
        stream.Pump();
        while (stream.Peek() && stream.TopMsg) messages.push_back(*stream.TopMsg);
        RunFrames();
    }
    return messages;
}

TEST(ClientTcpStreamTest, AssemblesFramesHoweverTheyAreCut) {
    Peer peer;
    auto stream = Connect(peer);
    const std::string large = MakeFrame("{\"event\":\"big\"}", std::string(5000, 'x'));
    const std::string split = MakeFrame("{\"event\":\"split\"}", "abc");

    // Two frames in one write, a head cut in two, a frame over three writes, then one too large for the buffer.
    peer.Write(MakeFrame("{\"event\":\"a\"}") + MakeFrame("{\"event\":\"b\"}", "data"));
    // The head is eight bytes, two lengths of four, so the first cut falls inside it. The second,
    // at byte 13, is five bytes into the 17 of the text.
    peer.Write(split.substr(0, 3));
    Drain(*stream, 0);
    peer.Write(split.substr(3, 10));
    Drain(*stream, 0);
    peer.Write(split.substr(13));
    peer.Write(large + MakeFrame("{\"event\":\"after\"}"));

    const auto messages = Drain(*stream, 5);
    ASSERT_EQ(messages.size(), 5U);
    EXPECT_EQ(messages[0].text, "{\"event\":\"a\"}");
    EXPECT_EQ(messages[0].data, "");
    EXPECT_EQ(messages[1].data, "data");
    EXPECT_EQ(messages[2].text, "{\"event\":\"split\"}");
    EXPECT_EQ(messages[2].data, "abc");
    EXPECT_EQ(messages[3].data, std::string(5000, 'x'));
    EXPECT_EQ(messages[4].text, "{\"event\":\"after\"}");
    EXPECT_TRUE(stream->Connected());
}

// Each pair breaks one rule: the text may be neither empty nor negative in length, the data may
// not be negative, and 0x200001 bytes is too many for either.
TEST(ClientTcpStreamTest, AHeadWithImpossibleLengthsClosesTheStream) {
    for (const auto& [text, data] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {-1, 0}, {0x200001, 0}, {1, -1}, {1, 0x200001}}) {
        Peer peer;
        auto stream = Connect(peer);
        peer.Write(MakeHead(text, data) + "x");
        // No message comes, so this runs all 600 rounds, in which the stream meets the bad head
        // and closes.
        Drain(*stream, 1);
        EXPECT_FALSE(stream->Connected()) << text << ", " << data;
        EXPECT_FALSE(stream->Peek());
    }
}

TEST(ClientTcpStreamTest, ChecksTheLimitsBeforeSending) {
    Peer peer;
    auto stream = Connect(peer);
    // The text's limit is on its worst-case encoding, three bytes a UTF-16 unit and three more.
    EXPECT_THROW(stream->SendText(std::string(699050, 'a')), ClientException);
    // 699049 * 3 + 3 is 2097150, within the limit of 0x200000, which is 2097152. One unit more
    // gives 2097153 and is refused above.
    EXPECT_NO_THROW(stream->SendText(std::string(699049, 'a')));
    peer.ReadFrame();
    EXPECT_THROW(stream->SendText("{}", std::string(0x200001, 'd')), ClientException);
    stream->SendText("{}", std::string(0x200000, 'd'));
    // This must be the frame with the largest data allowed: the refused sends before it have put
    // nothing on the connection.
    const auto frame = peer.ReadFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->text, "{}");
    EXPECT_EQ(frame->data.size(), 0x200000U);
}

TEST(ClientTcpStreamTest, ABufferMadeOnceIsSentAgainAsItIs) {
    Peer peer;
    auto stream = Connect(peer);
    std::string packet = ClientTcpStream::MakeBuffer(Json{{"event", "StatInfo"}}, 48);
    // The 48 data bytes end the packet, so the first of them is at size() - 48 and can be changed
    // without building the frame again.
    packet[packet.size() - 48] = 7;
    stream->SendRaw(packet);
    stream->SendRaw(packet);
    for (int i = 0; i < 2; ++i) {
        const auto frame = peer.ReadFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->text, "{\"event\":\"StatInfo\"}");
        ASSERT_EQ(frame->data.size(), 48U);
        EXPECT_EQ(frame->data[0], 7);
    }
}

TEST_F(DebugClientTest, ReportsTheDeviceThenForwardsLogLines) {
    TcpClient::Load(root);
    ASSERT_TRUE(peer.Accept());

    EXPECT_EQ(peer.ReadJson(), (Json{{"event", "log"}, {"type", "Warning"}, {"text", "GMTool client connected"}}));
    const Json report = peer.ReadJson();
    EXPECT_EQ(report["event"], "SystemInfo");
    EXPECT_EQ(report.size(), 14U);
    // The places of the keys count too: `event` is first, and the memory size, as a string, is
    // last.
    EXPECT_EQ(report.begin().key(), "event");
    EXPECT_EQ(report.back(), std::to_string(SystemInfo::systemMemorySize));

    FWDebugUtil::LogError("{0} of {1}", 3, "four");
    // A line logged without arguments is not formatted, so its braces arrive as they are.
    FWDebugUtil::Log("{0} stays");
    EngineLog::Warning("an engine {warning}");
    EXPECT_EQ(peer.ReadJson(), (Json{{"event", "log"}, {"type", "Error"}, {"text", "3 of four"}}));
    EXPECT_EQ(peer.ReadJson()["text"], "{0} stays");
    EXPECT_EQ(peer.ReadJson(), (Json{{"event", "log"}, {"type", "VerboseWarning"}, {"text", "an engine {warning}"}}));
}

TEST_F(DebugClientTest, LinesFromManyThreadsArriveWhole) {
    TcpClient::Load(root);
    ASSERT_TRUE(peer.Accept());
    // The greeting and the device report come first; left unread, they would fail the parsing of
    // thread lines below.
    peer.ReadFrame();
    peer.ReadFrame();

    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) TcpClient::fprintf(LOG_TYPE::Note, "thread {0} line {1}", t, i);
        });
    }
    // Destroying a jthread joins it, so every line has been handed to the client before the peer
    // starts to read.
    threads.clear();

    std::vector<int> next(kThreads, 0);
    for (int n = 0; n < kThreads * kLines; ++n) {
        const Json line = peer.ReadJson();
        int thread = 0;
        int index = 0;
        ASSERT_EQ(std::sscanf(line["text"].get<std::string>().c_str(), "thread %d line %d", &thread, &index), 2);
        // Lines of different threads may mix, but those of one thread must keep their order. A
        // lost or repeated line shows here as a wrong index.
        EXPECT_EQ(index, next.at(thread)++);
    }
}

TEST_F(DebugClientTest, NothingIsKeptForAToolThatIsNotThere) {
    peer.StopListening();
    TcpClient::Load(root);
    // A second Load on the same object must not add a second client.
    TcpClient::Load(root);
    std::vector<Ref<TcpClient>> clients;
    root.GetComponents(clients);
    EXPECT_EQ(clients.size(), 1U);
    FWDebugUtil::LogError("lost");
    // Longer than the five seconds between the tries of a reconnecting client, so a retry would
    // have happened by now.
    RunSeconds(6);
    // The client of start-up gives up quietly and does not retry.
    EXPECT_TRUE(TcpClient::instance->IsConnecting());
    EXPECT_FALSE(TcpClient::Connected());

    // A tool that starts listening later is not found either: the wait below must end without a
    // connection.
    peer.Listen();
    EXPECT_FALSE(peer.Accept(400));
}

TEST_F(DebugClientTest, AReconnectingClientTriesAgainEveryFiveSeconds) {
    peer.StopListening();
    TcpClient::ReconnectServer("127.0.0.1");
    // A Ref to a destroyed component tests false, which shows below that the client was replaced
    // and not reused.
    const Ref<TcpClient> first = TcpClient::instance;
    RunSeconds(1);
    // Refused, so a fresh client waits to try again.
    EXPECT_FALSE(first);
    ASSERT_TRUE(TcpClient::instance);
    peer.Listen();
    // This makes four seconds in all, short of the five between tries, so the client is not
    // connected although the peer listens again.
    RunSeconds(3);
    EXPECT_FALSE(TcpClient::Connected());
    ASSERT_TRUE(peer.Accept(120));
    EXPECT_EQ(peer.ReadJson()["text"], "GMTool client connected");
    EXPECT_TRUE(TcpClient::Connected());
}

TEST_F(DebugClientTest, APeerThatClosesIsNotCalledAgain) {
    TcpClient::Load(root);
    ASSERT_TRUE(peer.Accept());
    peer.CloseConnection();
    RunSeconds(1);
    EXPECT_FALSE(TcpClient::Connected());
    EXPECT_FALSE(peer.Accept(400));
    EXPECT_FALSE(TcpClient::Connected());
    // The sink is still set, so this line reaches a client that has lost its connection, and must
    // do no harm there.
    FWDebugUtil::LogError("dropped");
}

TEST_F(DebugClientTest, ASlowPeerNeitherStallsTheGameNorGrowsItsMemory) {
    TcpClient::Load(root);
    ASSERT_TRUE(peer.Accept());
    // Were a send to wait for the peer, this would never end.
    const std::string line(100000, 'z');
    // 400 lines of 100000 bytes are 40 MB, and the peer reads none of it until the loop ends.
    // Frames run only after every twentieth line, so the client gets few chances to send.
    for (int i = 0; i < 400; ++i) {
        TcpClient::fprintf(LOG_TYPE::Note, line);
        if (i % 20 == 0) RunFrames();
    }
    // What the peer finally reads is whole frames, and at most the bound that the stream keeps.
    size_t received = 0;
    while (const auto frame = peer.ReadFrame(30)) {
        // A frame cut short by the bound would leave text that does not parse.
        EXPECT_NO_THROW(ParseJson(frame->text));
        received += frame->text.size() + 8;
    }
    // The extra 8 << 20 bytes, 8 MiB, leave room for what the stream had already passed on to the
    // sockets.
    EXPECT_LE(received, ClientTcpStream::kMaxUnsentBytes + (8 << 20));
}

TEST_F(DebugClientTest, TheConfigurationKeepsTheToolsOwnKeys) {
    Files::MakeFolder(Application::persistentDataPath + "/zq");
    Files::Replace(Application::persistentDataPath + "/zq/GMTool.json", R"({"server_ip":"","mine":{"a":1}})");
    // For the same file the two differ: LoadIP gives nothing, while LoadConfigIP falls back to the
    // local machine.
    EXPECT_EQ(TcpClient::LoadIP(), std::nullopt);
    EXPECT_EQ(TcpClient::LoadConfigIP(), "127.0.0.1");
    TcpClient::SaveIP("10.0.0.9");
    TcpClient::SaveConfig("mine2", "x");
    // A value of nullopt removes the key again, so `mine2` is absent from the file below.
    TcpClient::SaveConfig("mine2", std::nullopt);
    EXPECT_EQ(ParseJson(Files::Read(Application::persistentDataPath + "/zq/GMTool.json")),
              ParseJson(R"({"server_ip":"10.0.0.9","mine":{"a":1}})"));
    EXPECT_EQ(TcpClient::LoadConfigIP(), "10.0.0.9");
}

TEST_F(DebugClientTest, TheStatFrameComesOnceASecondWhileConnected) {
    LowMemoryManager::Load(root);
    // Loading twice must still give one sender, or the count of two below would not hold.
    LowMemoryManager::Load(root);
    // Nothing is connected during these two seconds, and their statistics must not turn up later.
    RunSeconds(2);
    TcpClient::Load(root);
    ASSERT_TRUE(peer.Accept());
    peer.ReadFrame();
    peer.ReadFrame();
    // Long enough for two reports and too short for a third.
    RunSeconds(2.5f);
    std::vector<Frame> stats;
    while (const auto frame = peer.ReadFrame(5)) stats.push_back(*frame);
    ASSERT_EQ(stats.size(), 2U);
    for (const Frame& frame : stats) {
        EXPECT_EQ(frame.text, R"({"event":"StatInfo"})");
        ASSERT_EQ(frame.data.size(), LowMemoryManager::kStatSize);
        uint32_t fps = 0;
        std::memcpy(&fps, frame.data.data(), 4);
        // A second of frames at sixty a second, give or take the frame that crosses the second.
        EXPECT_NEAR(fps, 60, 2);
        // Bytes 28 to 47 are the last five of the twelve words.
        EXPECT_EQ(frame.data.substr(28), std::string(20, '\0'));
    }
    // The device's warning arrives as a message by name.
    EXPECT_TRUE(root.SendMessage("ReceivedMemoryWarning", "low"));
}

TEST(LowMemoryManagerTest, TheRecordIsTwelveLittleEndianWords) {
    LowMemoryManager::StatInfo info;
    // Four different bytes show the order: 0x01020304 must come out as 04 03 02 01.
    info.fps = 0x01020304;
    info.memoryPeak = 0xA0B0C0D0;
    const auto bytes = LowMemoryManager::Encode(info);
    EXPECT_EQ(std::string(bytes.data(), 4), "\x04\x03\x02\x01");
    // Each word takes four bytes, so the peak at byte 24 is the seventh.
    EXPECT_EQ(std::string(bytes.data() + 24, 4), "\xD0\xC0\xB0\xA0");
}

}  // namespace
}  // namespace veldrane::test
