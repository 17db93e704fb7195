#include "app/ads/GoogleAdMobMgr.h"
#include "app/ads/GoogleMobileAdsComponent.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "platform/services/standins/StandIn.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace veldrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AdsBindings : public testing::Test {
protected:
    LogCapture log;
    LuaHost lua{{GameMod::LuaToGameFunc::Register}};
};

TEST_F(AdsBindings, WithoutTheHolderOnlyGetInstanceAnswers) {
    for (const char* call : {"AdMobInstall()", "AdMobReset()", "AdMobRequestBanner()", "AdMobShowInterstitial()",
                             "AdMobSetStatus(1, 2)", "AdMobClearReward()", "AdMobStatic()"}) {
        EXPECT_EQ(lua.Eval(std::string("Varnok.") + call), "error: bad google admob mgr instance") << call;
    }
    EXPECT_EQ(lua.Eval("Varnok.AdMobGetInstance()"), "nil");

    // A holder without its component.
    GoogleAdMobMgr::Init();
    EXPECT_EQ(lua.Eval("Varnok.AdMobStatic(), Varnok.AdMobSetStatus(7, 1), Varnok.AdMobShowBanner()"), "1, nil");
    EXPECT_EQ(lua.Eval("Varnok.AdMobGetInstance() ~= nil"), "true");
    EXPECT_FALSE(GoogleMobileAdsComponent::Find());
}

TEST_F(AdsBindings, TheStatusCallbackHearsOfEachChangeOnceInTheNextFrame) {
    GoogleAdMobMgr::Init();
    lua.Run(R"(heard = {}
        Varnok.AdMobInstall(function(kind, status, reward) heard[#heard + 1] = kind .. " " .. status .. " " .. reward end))");
    GoogleMobileAdsComponent* ads = GoogleMobileAdsComponent::Find();
    ASSERT_TRUE(ads);
    RunFrames();
    ads->nDone = 5;
    lua.Run("Varnok.AdMobSetStatus(1, 3)");
    EXPECT_EQ(lua.Eval("#heard"), "0");
    RunFrames(2);
    lua.Run("Varnok.AdMobSetStatus(1, 3) Varnok.AdMobClearReward()");
    RunFrames();
    EXPECT_EQ(lua.Eval("table.concat(heard, ', ')"), "1 3 5");
    EXPECT_EQ(ads->nDone, 0);
    EXPECT_THAT(lua.Eval("Varnok.AdMobSetStatus(3, 0)"), HasSubstr("[SafeCall] : exception"));
    EXPECT_EQ(lua.Eval("Varnok.AdMobStatic()"), "1");

    // An error is logged and the component goes on; a value that is no function removes the callback.
    lua.Run("Varnok.AdMobInstall(function() error('broken') end) Varnok.AdMobSetStatus(0, 2)");
    RunFrames();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    lua.Run("Varnok.AdMobInstall(5) Varnok.AdMobSetStatus(0, 0)");
    RunFrames();
    EXPECT_FALSE(ads->callbackFunc);
    EXPECT_EQ(lua.Eval("table.concat(heard, ', ')"), "1 3 5");
}

TEST_F(AdsBindings, ResetStoresTheIdsAndStartsTheSdkInTestModeWithTheTestApp) {
    GoogleAdMobMgr::Init();
    StandIn::TakeCalls();
    lua.Run("Varnok.AdMobReset('app', 'banner', 'inters', 'reward', 1) Varnok.AdMobReset('app2', nil, 'i', 'r', 0)");
    const GoogleMobileAdsComponent* ads = GoogleMobileAdsComponent::Find();
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads->appId, "app2");
    EXPECT_EQ(ads->bannerId, "");
    EXPECT_THAT(StandIn::TakeCalls(), testing::IsSupersetOf({"AdmobInit(test-ad-app, 3)", "AdmobInit(app2, 3)"}));
}

// Answers every datagram to its sender.
class UdpEcho {
public:
    UdpEcho() : mSocket(socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        bind(mSocket, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        const timeval wait{.tv_sec = 0, .tv_usec = 20000};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        mThread = std::thread([this] {
            char buffer[512];
            while (!mStop) {
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                const ssize_t size =
                    recvfrom(mSocket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (size > 0)
                    sendto(mSocket, buffer, static_cast<size_t>(size), 0, reinterpret_cast<sockaddr*>(&from),
                           fromLength);
            }
        });
    }
    UdpEcho(const UdpEcho&) = delete;
    ~UdpEcho() {
        mStop = true;
        mThread.join();
        close(mSocket);
    }
    int Port() const { return mPort; }

private:
    int mSocket;
    int mPort = 0;
    std::atomic<bool> mStop = false;
    std::thread mThread;
};

TEST_F(AdsBindings, PingByUdp) {
    const UdpEcho echo;
    lua.Set("kServer", fmt::format("127.0.0.1:{}", echo.Port()));
    EXPECT_EQ(lua.Eval("Varnok.NetGetPing(kServer, 1000) >= 0"), "true");
    for (const char* server : {"127.0.0.1:port", "127.0.0.1:99999", "no-such-host.invalid:1"})
        EXPECT_EQ(lua.Eval(fmt::format("Varnok.NetGetPing('{}', 200)", server)), "-1") << server;
}

}  // namespace
}  // namespace veldrane::test
