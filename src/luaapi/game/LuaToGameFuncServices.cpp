// The phone's services: purchases and their records, consent, analytics, social login and sharing, the URL opener.
#include "app/ads/GoogleFirebaseMgr.h"
#include "app/device/qv_gameware.h"
#include "app/plugin/iap.h"
#include "app/startup/GameAppVers.h"
#include "assets/AssetBundleUri.h"
#include "config/MBLocalization.h"
#include "foundation/FWDebugUtil.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/services/phone/OtherApps.h"
#include "platform/services/phone/PhonePlugin.h"
#include "platform/services/phone/Social.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

constexpr std::string_view kLoginEvent = "FB_LOGIN";
// A key into the language texts, which MyShare also shows as the title when no text is found for
// it.
constexpr std::string_view kShareTitle = "text_app.SHARE-TITLE";

// The error text is looked at first and the failed flag second, so the user's id is logged only
// when neither is set. This only writes to the log; scripts learn the outcome from the event in
// OnLogin.
void LogLoginStatus(const Social::LoginStatus& status) {
    if (!status.error.empty()) {
        FWDebugUtil::Log("FB Login Error: {0}", status.error);
    } else if (status.failed) {
        FWDebugUtil::Log("FB Login Failure: Access Token could not be retrieved");
    } else {
        FWDebugUtil::Log("FB Login Success: {0}", status.userId);
    }
}

void OnLogin(const std::optional<std::string>& userId) {
    if (userId) {
        FWDebugUtil::Log("FB Login ok. {0}", *userId);
    } else {
        FWDebugUtil::Log("FB Login failed.");
    }
    // Raised after a failure too, with "" in place of the id, so a script waiting for the event
    // gets an answer either way and tells the cases apart by the empty text.
    K2UI2DParent::CallOnEvent(kLoginEvent, userId.value_or(""));
    Social::Get().RetrieveLoginStatus(LogLoginStatus);
}

}  // namespace

int LuaToGameFunc::GetLang(lua_State*) { return Put(qv_gameware::GetCurLang()); }

int LuaToGameFunc::GetIMEI(lua_State*) { return Put(qv_gameware::DeviceIMEI()); }

int LuaToGameFunc::StringCompress(lua_State*) {
    // Outside the try, so a bad argument still raises an error; only a failure of the compression
    // itself turns into a logged "".
    const std::string_view text = RequireString(1);
    try {
        return Put(qv_gameware::StrCompress(text));
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
        return Put("");
    }
}

// Text that is no Base64 fails in the trap; bytes that do not inflate give "".
int LuaToGameFunc::StringUncompress(lua_State*) { return Put(qv_gameware::StrUncompress(RequireString(1))); }

int LuaToGameFunc::OpenUrl(lua_State* L) {
    // Lua's test accepts numbers as well as strings. Anything else is logged and the script
    // carries on without an error.
    if (!lua_isstring(L, 1)) {
        FWDebugUtil::LogError("openUrl parameters error");
        return 0;
    }
    OtherApps::Get().OpenUrl(Get<std::string>(1));
    return 0;
}

int LuaToGameFunc::FBLogin(lua_State*) {
    // The script gets no value from this call; the result reaches it as the FB_LOGIN event that
    // OnLogin raises.
    Social::Get().LogIn({"public_profile", "email"}, OnLogin);
    return 0;
}

int LuaToGameFunc::MyShare(lua_State*) {
    // The text to share is chosen by platform: a platform named "android" would look up
    // "share_android".
    const std::string key = "share_" + std::string(Orlin::AssetBundleUri::m_app_platform);
    const std::optional<std::string> text = GameAppVers::Route(key);
    // Fail has to leave the method, because the text is dereferenced below. A missing text is thus
    // an error, while a missing title falls back to its key.
    if (!text) Fail("the client config has no entry {}", key);
    const std::string title = MBLocalization::Find(kShareTitle).value_or(std::string(kShareTitle));
    OtherApps::Get().ShareText(title, *text);
    return 0;
}

int LuaToGameFunc::BuyItem(lua_State*) {
    // The instance is used without a test, so it has to be set before scripts may buy or restore.
    iap::instance->BuyItem(Get<std::string>(1));
    return 0;
}

int LuaToGameFunc::Restore(lua_State*) {
    iap::instance->Restore();
    return 0;
}

int LuaToGameFunc::DeleteBill(lua_State*) {
    qv_gameware::DeleteBill(Get<std::string>(1));
    return 0;
}

int LuaToGameFunc::CheckBill(lua_State*) {
    qv_gameware::CheckBill();
    return 0;
}

int LuaToGameFunc::OpenGDPR(lua_State*) {
    // The plugin's method is found by this string, so the compiler does not notice a spelling that
    // differs from the plugin's.
    PhonePlugin::Get().Call("ShowGDPR");
    return 0;
}

int LuaToGameFunc::Firebase_LogEvent(lua_State*) {
    GoogleFirebaseMgr::LogEvent(Get<std::string>(1), Get<std::string>(2));
    return 0;
}

int LuaToGameFunc::FirebaseEventLevelUp(lua_State*) {
    // Read as 64 bits, so a number above 2147483647 still fits.
    GoogleFirebaseMgr::EventLevelUp(Get<int64_t>(1), Get<std::string>(2));
    return 0;
}

}  // namespace veldrane::GameMod
