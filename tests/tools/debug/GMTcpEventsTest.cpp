/*
 * Runs the tool's commands directly on their dispatcher and reads the answers at the peer, where
 * they arrive over the client's real connection. The commands cover files in the data folder and
 * static properties; most failures come back as log lines. Answers queue up in the order of the
 * commands, so each test must read every one, even those it does not check, before it can see the
 * next.
 */
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "support/Engine.h"
#include "tools/debug/DebugClientFixture.h"
#include "tools/debug/GMTcpEvents.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace veldrane::test {
namespace {

using GM_TOOL::EventInfo;
using GM_TOOL::GMTcpEvents;

class GMTcpEventsTest : public DebugClientTest {
protected:
    GMTcpEventsTest() {
        GM_TOOL::TcpClient::Load(root);
        EXPECT_TRUE(peer.Accept());
        // Takes off the greeting and the device report, so that the first read of a test gets its
        // own answer.
        peer.ReadFrame();
        peer.ReadFrame();
    }

    // Skips the socket on the way in, so an error that the dispatcher does not catch reaches the
    // test as an exception.
    static void Run(std::string_view command, std::string_view data = {}) {
        GMTcpEvents::Instance().Execute(EventInfo::FromMessage({std::string(command), std::string(data)}));
    }

    static std::string Data(std::string_view name) { return Application::persistentDataPath + "/" + std::string(name); }
};

TEST_F(GMTcpEventsTest, StoresListsFetchesAndDeletesFiles) {
    Run(R"({"event":"data_file","kind":"put","name":"saves/a.txt","time":"133000000000000000"})", "hello");
    EXPECT_EQ(peer.ReadJson(), ParseJson(R"({"event":"data_file","kind":"put","name":"saves/a.txt","root":")" +
                                         Application::persistentDataPath + "\"}"));
    EXPECT_EQ(Files::Read(Data("saves/a.txt")), "hello");
    // 133000000000000000 steps after 1601 is 13,300,000,000 s, or 1,655,526,400 s after 1970.
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::seconds>(Files::Stat(Data("saves/a.txt"))->writeTime.time_since_epoch())
            .count(),
        1655526400);
    Run(R"({"event":"data_file","kind":"put","name":"saves/empty","isdir":"true"})");
    peer.ReadFrame();

    // In JSON, \\\" stands for a backslash and a quote. The file's name holds both, so the listing
    // has to escape them correctly.
    Run(R"({"event":"data_file","kind":"put","name":"saves/say \\\"hi\\\"","time":"133000000000000000"})", "hi");
    peer.ReadFrame();

    Run(R"({"event":"data_file","kind":"list","name":"saves"})");
    // The listing is JSON text inside a string of the reply, so it is parsed a second time. A file
    // is an array of its time and size, 5 for "hello"; a folder is an object of its entries.
    const Json listing = ParseJson(peer.ReadJson()["data"].get<std::string>());
    EXPECT_EQ(listing["a.txt"][1], 5);
    EXPECT_THAT(listing["a.txt"][0].get<std::string>(),
                testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(listing["empty"], Json::object());
    EXPECT_EQ(listing["say \\\"hi\\\""][1], 2);
    // With this file gone, the entries made here and the root come to four, the number of frames
    // read below.
    Files::Delete(Data("saves/say \\\"hi\\\""));

    // The root, then each entry, depth first, named from the root.
    Run(R"({"event":"data_file","kind":"get","name":""})");
    std::vector<std::pair<std::string, std::string>> sent;
    for (int i = 0; i < 4; ++i) {
        const auto frame = peer.ReadFrame();
        ASSERT_TRUE(frame);
        const Json reply = ParseJson(frame->text);
        sent.emplace_back(reply["name"], reply["isdir"]);
        if (reply["name"] == "saves/a.txt") EXPECT_EQ(frame->data, "hello");
    }
    EXPECT_THAT(sent, testing::IsSupersetOf({std::pair<std::string, std::string>{"", "true"},
                                             {"saves", "true"},
                                             {"saves/a.txt", "false"},
                                             {"saves/empty", "true"}}));

    Run(R"({"event":"data_file","kind":"del","name":"saves"})");
    peer.ReadFrame();
    EXPECT_FALSE(Files::FolderExists(Data("saves")));
}

TEST_F(GMTcpEventsTest, ANameOutsideTheDataFolderIsRefused) {
    Files::Replace(Application::persistentDataPath + "/../outside.txt", "keep");
    // One name climbs out directly, one is absolute, and one enters a folder first: `a/..` cancels
    // out, and the second `..` leaves the data folder.
    for (const char* name : {"../outside.txt", "/etc/passwd", "a/../../outside.txt"}) {
        Run(Format(R"({{"event":"data_file","kind":"del","name":"{0}"}})", name));
        // A refused command is still answered, with the name as it was given.
        EXPECT_EQ(peer.ReadJson()["name"], std::string(name));
        Run(Format(R"({{"event":"data_file","kind":"get","name":"{0}"}})", name));
        EXPECT_EQ(peer.ReadJson()["kind"], "get");
    }
    EXPECT_EQ(Files::Read(Application::persistentDataPath + "/../outside.txt"), "keep");
    Files::Delete(Application::persistentDataPath + "/../outside.txt");
}

// A 64-bit count of nanoseconds reaches about 292 years either side of 1970. 300000000000000000
// steps are 30,000,000,000 s, some 950 years after 1601, and so too late.
TEST_F(GMTcpEventsTest, AFileTimeThatTheClockCannotHoldIsRefused) {
    // Before 1677 and after 2262, the extremes of the number, and no number.
    for (const char* time : {"0", "300000000000000000", "-9223372036854775808", "9223372036854775807", "x"}) {
        Run(Format(R"({{"event":"data_file","kind":"put","name":"a.txt","time":"{0}"}})", time), "x");
        EXPECT_THAT(peer.ReadJson()["text"].get<std::string>(),
                    testing::HasSubstr(Format("\"{0}\" is not a file time", time)))
            << time;
    }
}

TEST_F(GMTcpEventsTest, ReadsStaticPropertiesByName) {
    Application::targetFrameRate = 30;
    Run(R"({"event":"get_static_property","event_reply":"props",)"
        R"("data":"Gmx.Application.targetFrameRate,Nobody.knows,GameGlobal.FPS"})");
    // The unknown name is logged before the reply is sent, and still has an entry in it, as
    // "(null)".
    EXPECT_THAT(peer.ReadJson()["text"].get<std::string>(),
                testing::StartsWith("Failed get property : Nobody.knows\n"));
    EXPECT_EQ(peer.ReadJson(), ParseJson(R"j({"Gmx.Application.targetFrameRate":"30","Nobody.knows":"(null)",)j"
                                         R"j("GameGlobal.FPS":"60","event":"props"})j"));
}

TEST_F(GMTcpEventsTest, ReportsUnknownCommandsAndFailingHandlers) {
    // A command without an event is passed over in silence: the next frame read is already the
    // error about `fly`.
    Run(R"({"kind":"list"})");
    Run(R"({"event":"fly"})");
    EXPECT_EQ(peer.ReadJson(), ParseJson(R"({"event":"log","type":"Error","text":"Event not found : fly"})"));
    // The name is missing, so the handler fails; its error is caught and logged under the name of
    // the event.
    Run(R"({"event":"data_file","kind":"list"})");
    EXPECT_THAT(peer.ReadJson()["text"].get<std::string>(), testing::StartsWith("[Event error]data_file\n"));
    // A command has to be a JSON object. For an array the error is thrown to the caller instead of
    // being logged.
    EXPECT_THROW(Run("[1]"), ClientException);
}

}  // namespace
}  // namespace veldrane::test
