#include "app/startup/GameApp.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/services/net/Network.h"
#include "tools/debug/TcpClient.h"

namespace veldrane::GameMod {

using namespace LuaRgsHelper;
using GM_TOOL::TcpClient;

int LuaToGMConfig::GMReconnect(lua_State*) {
    if (Get<bool>(1)) {
        if (TcpClient::Connected()) TcpClient::DisconnectServer();
        return 0;
    }
    const std::string address = Get<std::string>(2);
    if (Network::IsAddress(address)) TcpClient::ReconnectServer(address);
    return 0;
}

int LuaToGMConfig::GMLoad(lua_State*) {
    GameObject* const root = GameApp::GetGameObject();
    if (!root) Fail("there is no application object to load the debug client on");
    TcpClient::Load(*root);
    return 0;
}

int LuaToGMConfig::SetGMConfig(lua_State* L) {
    const std::string key = Get<std::string>(1);
    TcpClient::SaveConfig(key, lua_isnoneornil(L, 2) ? std::nullopt : std::optional(Get<std::string>(2)));
    return 0;
}

int LuaToGMConfig::GetGMConfig(lua_State*) { return Put(TcpClient::LoadConfig(Get<std::string>(1))); }

int LuaToGMConfig::GetGMConnected(lua_State*) { return Put(TcpClient::Connected()); }

int LuaToNetwork::StrIsIP(lua_State*) { return Put(Network::IsAddress(Get<std::string>(1))); }

}  // namespace veldrane::GameMod
