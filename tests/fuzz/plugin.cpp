// The phone plugin's callback lines, one to each line of the input, as the bridge takes them in its frame. What the
// lines reach is there as in the game: the ads component with the scripts' status callback, and a version config
// whose share route sends a link to the phone's sharing service.
#include "app/ads/GoogleAdMobMgr.h"
#include "app/plugin/iap.h"
#include "app/startup/GameAppVers.h"
#include "assets/AssetBundleUri.h"
#include "fuzz/FuzzSupport.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "platform/core/ClientSettings.h"
#include "platform/core/Files.h"
#include "platform/services/standins/StandIn.h"
#include "support/Engine.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

using namespace veldrane;

namespace {

// Made once, for every input.
struct Services {
    Services() {
        PackageWriter config;
        config.AddRaw("update/clicfg", R"({"Pro": {"share_Android": "https://example.invalid/share"}})");
        test::TestContent().ArchiveFile("vers-config.qom3", config.Finish()).Write();
        Files::MakeFolder(Orlin::AssetBundleUri::Get().m_dir_update);
        if (!GameAppVers::LoadConfig()) Fail("the version config does not load");
        iap::Init();
        GoogleAdMobMgr::Init();
        // A status callback of the scripts, which reads its arguments.
        host.Run(R"(heard = 0
            Varnok.AdMobInstall(function(kind, status, reward) heard = heard + kind + status + reward end))");
    }
    test::LuaHost host{{GameMod::LuaToGameFunc::Register}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Services services;
    std::string_view lines = fuzz::Text(data, size);
    while (!lines.empty()) {
        const size_t end = std::min(lines.find('\n'), lines.size());
        iap::instance->MsgIn(std::string(lines.substr(0, end)));
        lines.remove_prefix(std::min(end + 1, lines.size()));
        test::RunFrames(1);
    }
    // The stand-ins answer a share after a delay, and keep a record of every call.
    test::RunSeconds(ClientSettings::Get().standIns.answerDelay + 0.1f);
    StandIn::TakeCalls();
    return 0;
}
