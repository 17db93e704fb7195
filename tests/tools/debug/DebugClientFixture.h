// A debug client on the application's root object, wired to the game's log as the program wires it.
#pragma once

#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "tools/debug/Peer.h"
#include "tools/debug/TcpClient.h"

#include <gmock/gmock.h>

namespace veldrane::test {

// Stands in for the application's component, on whose object a reconnecting client lives.
struct TestRoot final : Behaviour {
    static void Describe(Type<TestRoot>& type) { type.Base<Behaviour>(); }
};

// The client's log lines reach the tool as the program wires them.
class DebugClientTest : public testing::Test {
protected:
    DebugClientTest() {
        GM_TOOL::TcpClient::port = peer.Port();
        AppRoot::component = &root.AddComponent<TestRoot>();
        FWDebugUtil::SetSink([](LogType type, std::string_view line) {
            GM_TOOL::TcpClient::fprintf(static_cast<GM_TOOL::LOG_TYPE>(type), line);
        });
    }
    ~DebugClientTest() override {
        GM_TOOL::TcpClient::DisconnectServer();
        FWDebugUtil::SetSink(nullptr);
    }

    // Listens on a free port, where the client looks for the tool.
    Peer peer;
    GameObject& root = GameObject::Create("Root");
};

}  // namespace veldrane::test
