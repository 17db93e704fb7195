/*
 * Sends commands to the phone plugin and routes the text lines that come back. A line enters
 * through MsgIn, which queues it for OnUpdate, or straight through CallbackFromPlugin, which looks
 * up its first word in kCallbackKinds and calls the handler found there. The handlers pass results
 * on as script events, as calls to the ads component or as changes to static state such as
 * device_id. Init has to run first: it creates the one instance as an iap_apple, whose overrides
 * carry the commands to PhonePlugin.
 */
#include "app/plugin/iap.h"

#include "app/ads/GoogleMobileAdsComponent.h"
#include "app/device/qv_gameware.h"
#include "app/startup/GameAppVers.h"
#include "assets/AssetBundleUri.h"
#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Application.h"
#include "platform/core/Error.h"
#include "platform/core/Files.h"
#include "platform/services/phone/PhonePlugin.h"

#include <fmt/format.h>

#include <random>

namespace veldrane {
namespace {

const RegisteredType<iap> kIapType;
const RegisteredType<iap_apple> kIapAppleType;

constexpr std::string_view kReceiverName = "iap_apple";
constexpr std::string_view kDevIdFile = "dev_id.txt";

// The text before the first blank, and all after it; none for a line without a blank.
struct Halves {
    std::string_view head;
    std::optional<std::string_view> rest;
};

// "uuid ab cd" gives the head "uuid" and the rest "ab cd". "uuid " gives a rest that is present
// but empty, while "uuid" gives none, and CallbackFromPlugin relies on that difference. Both views
// point into the argument, which must outlive them.
Halves SplitFirst(std::string_view text) {
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, std::nullopt};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// ---- The ads notices. Each row names the handler that an event word reaches.

using Notice = void (GoogleMobileAdsComponent::*)();
using FailureNotice = void (GoogleMobileAdsComponent::*)(std::string_view message);

// Each row sets exactly one of the two pointers. Dispatch calls failure without a test when notice
// is null, so a row with neither would call through a null pointer.
struct NoticeRow {
    std::string_view word;
    Notice notice = nullptr;
    FailureNotice failure = nullptr;
};

using Ads = GoogleMobileAdsComponent;

// onAdClosed has no row here, because AdsBanner deals with it before it consults the table.
constexpr NoticeRow kBannerNotices[] = {
    {"onAdLoaded", &Ads::HandleAdLoaded},
    {"onAdFailedToLoad", nullptr, &Ads::HandleAdFailedToLoad},
    {"onAdOpened", &Ads::HandleAdOpened},
    {"onAdLeftApplication", &Ads::HandleAdLeftApplication},
};

constexpr NoticeRow kInterstitialNotices[] = {
    {"onAdLoaded", &Ads::HandleInterstitialLoaded}, {"onAdFailedToLoad", nullptr, &Ads::HandleInterstitialFailedToLoad},
    {"onAdOpened", &Ads::HandleInterstitialOpened}, {"onAdLeftApplication", &Ads::HandleInterstitialLeftApplication},
    {"onAdClosed", &Ads::HandleInterstitialClosed},
};

// onRewarded has no row, because its handler takes two values and fits neither pointer type;
// AdsRewarded parses it first.
constexpr NoticeRow kRewardedNotices[] = {
    {"onRewardedVideoAdLoaded", &Ads::HandleRewardBasedVideoLoaded},
    {"onRewardedVideoAdFailedToLoad", nullptr, &Ads::HandleRewardBasedVideoFailedToLoad},
    {"onRewardedVideoAdOpened", &Ads::HandleRewardBasedVideoOpened},
    {"onRewardedVideoAdLeftApplication", &Ads::HandleRewardBasedVideoLeftApplication},
    {"onRewardedVideoAdClosed", &Ads::HandleRewardBasedVideoClosed},
    {"onRewardedVideoStarted", &Ads::HandleRewardBasedVideoStarted},
    {"onRewardedVideoCompleted", &Ads::HandleRewardBasedVideoCompleted},
};

// Gives the row's handler the message, or the empty text when there is none.
bool Dispatch(std::span<const NoticeRow> rows, Ads& ads, std::string_view word, std::string_view message) {
    const auto row = std::ranges::find(rows, word, &NoticeRow::word);
    if (row == rows.end()) return false;
    if (row->notice) {
        (ads.*row->notice)();
    } else {
        (ads.*row->failure)(message);
    }
    return true;
}

// A null result has already been logged with the caller's text, so callers simply return.
Ads* FindAds(std::string_view notFound) {
    Ads* ads = Ads::Find();
    if (!ads) FWDebugUtil::Log(notFound);
    return ads;
}

void AdsBanner(std::string_view rest) {
    Ads* ads = FindAds("admob_banner notfoundobj");
    if (!ads) return;
    const auto [word, message] = SplitFirst(rest);
    if (word == "onAdClosed") {
        // The banner goes away on the phone's side only when told.
        ads->CloseBanner();
        return ads->HandleAdClosed();
    }
    if (!Dispatch(kBannerNotices, *ads, word, message.value_or(""))) FWDebugUtil::Log("admob_banner unknown {0}", word);
}

void AdsInterstitial(std::string_view rest) {
    Ads* ads = FindAds("admob_inters notfoundobj");
    if (!ads) return;
    const auto [word, message] = SplitFirst(rest);
    if (!Dispatch(kInterstitialNotices, *ads, word, message.value_or(""))) {
        FWDebugUtil::Log("admob_inters unknown {0}", word);
    }
}

void AdsRewarded(std::string_view rest) {
    Ads* ads = FindAds("admob_reward notfoundobj");
    if (!ads) return;
    const auto [word, more] = SplitFirst(rest);
    if (word == "onRewarded") {
        // For the rest "onRewarded coins 10", more is "coins 10", type is "coins" and amount is
        // "10", still as text. With "onRewarded coins" there is no amount, so an error is logged
        // and the ads component is not told of a reward.
        const auto [type, amount] = SplitFirst(more.value_or(""));
        if (!more || !amount) return FWDebugUtil::LogError("admob_reward onRewarded without type and amount");
        return ads->HandleRewardBasedVideoRewarded(type, *amount);
    }
    if (!Dispatch(kRewardedNotices, *ads, word, more.value_or(""))) FWDebugUtil::Log("admob_reward unknown {0}", word);
}

// ---- The other kinds of line.

void BuyError(std::string_view rest) {
    FWDebugUtil::Log("IAP err:{0}", rest);
    K2UI2DParent::CallOnEvent("IAP_RST_ERR", rest);
}

// The payload goes to the scripts even when it could not be written down: the player has paid.
void BuyResult(std::string_view payload) {
    // The same key goes into the log, the failure report and the event, so one purchase can be
    // followed through all three.
    const std::string key = qv_gameware::BillKey(payload);
    // Only the key: the payload is kept enciphered, and the log goes over the network.
    FWDebugUtil::Log("IAP rst:{0}", key);
    try {
        qv_gameware::AddBill(payload);
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error, Format("IAP record {0} not stored", key));
    }
    K2UI2DParent::CallOnEvent("IAP_RST_OK", key, payload);
}

void BuyRestore(std::string_view) {
    FWDebugUtil::Log("IAP restore.");
    K2UI2DParent::CallOnEvent("IAP_RST_RECOVER");
}

void DeviceId(std::string_view rest) {
    FWDebugUtil::Log("uuid rst:{0}", rest);
    // The word "null" means that the plugin has no identifier to give. An identifier already held
    // is then kept and still counts as final, so tokenisok is set; with none held the function
    // returns before that.
    if (rest != "null") {
        iap::device_id = rest;
    } else if (iap::device_id.empty()) {
        return;
    }
    FWDebugUtil::Log("**** final device_id:[{0}]", iap::device_id);
    if (iap::instance) iap::instance->tokenisok = true;
}

void Head(std::string_view rest) {
    if (rest == "fail") return FWDebugUtil::Log("head fail!!!");
    FWDebugUtil::Log("head ok: {0}", rest);
}

// The flag only ever rises.
void ConsentArea(std::string_view rest) {
    // Any other value leaves IsEEA as it is and only logs it. A repeated "1" raises the event
    // again.
    if (rest == "1") {
        GameGlobal::IsEEA = 1;
        K2UI2DParent::CallOnEvent("VELDRANE_FLUSH_EEA");
    }
    FWDebugUtil::Log("eea {0}", GameGlobal::IsEEA);
}

void ShareResult(std::string_view rest) {
    // Only "2" opens the share dialog, with the link that the route for this platform gives; other
    // values are just logged. How the sharing ended comes back through ShareCallback.
    if (rest == "2") {
        const std::string route = "share_" + std::string(Orlin::AssetBundleUri::m_app_platform);
        if (const std::optional<std::string> link = GameAppVers::Route(route)) {
            Social::Get().ShareLink({.url = *link}, &iap::ShareCallback);
        } else {
            FWDebugUtil::LogError("no route {0} to share", route);
        }
    }
    FWDebugUtil::Log("share_rst {0}", rest);
}

// Serves kinds that are known but call for no action. Without a row for them, their lines would be
// logged as unknown.
void Ignore(std::string_view) {}

// The rest is a view into the line being handled, so a handler that keeps it has to copy it, as
// DeviceId does by assigning to a string. Kinds with needsRest off get the empty text when the
// line is a bare word.
struct CallbackKind {
    std::string_view kind;
    void (*handle)(std::string_view rest);
    bool needsRest = true;
};

// In the order in which they are tested.
constexpr CallbackKind kCallbackKinds[] = {
    {"prompt", &Ignore, false},
    {"buy_err", &BuyError},
    {"buy_rst", &BuyResult},
    {"buy_restore", &BuyRestore, false},
    {"uuid", &DeviceId},
    {"lang", &Ignore},
    {"debug", &Ignore},
    {"head", &Head},
    {"eea", &ConsentArea},
    {"admob_banner", &AdsBanner},
    {"admob_inters", &AdsInterstitial},
    {"admob_reward", &AdsRewarded},
    {"share_rst", &ShareResult},
};

}  // namespace

// The name given here has to match method_name, which DoInit hands to do_init as the method for
// answers.
void iap::Describe(Type<iap>& type) { type.Base<Behaviour>().Method("CallbackFromPlugin", &iap::CallbackFromPlugin); }

void iap_apple::Describe(Type<iap_apple>& type) { type.Base<iap>(); }

void iap::Init() {
    if (instance) return;
    iap& bridge = AppRoot::CreateChild(std::string(kReceiverName)).AddComponent<iap_apple>();
    // Set before DoInit, so that code reached from there already finds the instance, as DeviceId
    // needs in order to set tokenisok.
    instance = &bridge;
    bridge.DoInit();
}

void iap::DoInit() {
    if (Application::isDevelopmentHost) {
        GenTstUUID();
        FWDebugUtil::Log("in API start, device_id:{0}", device_id);
    }
    // The object's name is read first because do_init passes it on. The call is virtual, and with
    // the iap_apple that Init creates it reaches PhonePlugin.
    obj_name = GetGameObject().Name();
    do_init(obj_name, method_name);
    device_id = qv_gameware::DeviceIdForAdmob();
    FWDebugUtil::Log("do_init in device: {0}", device_id);
}

// A missing file is the first run, and no failure.
void iap::GenTstUUID() {
    // Keeps one test identifier across runs by storing it in the cache folder. Errors are only
    // logged: after a failed read a new identifier is made and written over the file, and after a
    // failed write the new one lasts for this run alone.
    const std::string file = qv_gameware::GetCachePath() + std::string(kDevIdFile);
    std::optional<std::string> kept;
    try {
        if (Files::Exists(file)) kept = Files::Read(file);
    } catch (const ClientException& error) {
        FWDebugUtil::Exception(error);
    }
    if (kept) {
        device_id = std::move(*kept);
    } else {
        // If GetCurTime gives 1234, the identifier is "PC1234".
        device_id = "PC" + std::to_string(qv_gameware::GetCurTime());
        try {
            Files::Replace(file, device_id);
        } catch (const ClientException& error) {
            FWDebugUtil::Exception(error);
        }
    }
    FWDebugUtil::Log("GenTstUUID:{0}", device_id);
}

std::string iap::getGUID() {
    std::random_device entropy;
    std::array<uint32_t, 4> words{entropy(), entropy(), entropy(), entropy()};
    // Version 4 and the variant of RFC 4122: a random one.
    words[1] = (words[1] & 0xFFFF0FFF) | 0x00004000;
    // The masks fix single digits of the text. A words[1] of 0x12345678 becomes 0x12344678 and
    // prints as "1234-4678", so the third group starts with 4; a words[2] of 0xFFFFFFFF becomes
    // 0xBFFFFFFF, and the fourth group can start only with 8, 9, a or b.
    words[2] = (words[2] & 0x3FFFFFFF) | 0x80000000;
    // The two middle words are each cut into halves of four digits. The low half of words[2] joins
    // the eight digits of words[3] to make the last group of twelve.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", words[0], words[1] >> 16, words[1] & 0xFFFF,
                       words[2] >> 16, words[2] & 0xFFFF, words[3]);
}

// For the item "gems" the parameter is "gems 0 0".
void iap::BuyItem(std::string_view itemName) { do_cmd("buy", fmt::format("{} 0 0", itemName)); }

void iap::Restore() { do_cmd("restore", ""); }

// Each call sends a newly made identifier as the parameter.
void iap::ShowShop() { do_cmd("shop", getGUID()); }

void iap::StartLogin() { do_cmd("login", ""); }

void iap::SwitchAccount() { do_cmd("switch", ""); }

void iap::AlertMsg(int sec, std::string_view msg) {
    // For 60 and "Lives are full" the parameter is "60 Lives are full". The number comes first, so
    // blanks in the message do not blur where it ends.
    if (sec > 0) do_cmd("alert", fmt::format("{} {}", sec, msg));
}

void iap::clearAllNotification() { do_cmd("cancelalert", ""); }

void iap::getDebug() { do_cmd("getDebug", ""); }

int iap::do_init(const std::string&, std::string_view) {
    FWDebugUtil::Log("null func: do_init");
    return 0;
}

int iap::do_setcallback(const std::string&, std::string_view) {
    FWDebugUtil::Log("null func: do_setcallback");
    return 0;
}

int iap::do_cmd(std::string_view cmd, std::string_view) {
    FWDebugUtil::Log("null func: do_cmd:{0}", cmd);
    return 0;
}

int iap::Command(std::string_view cmd, std::string_view param) { return instance ? instance->do_cmd(cmd, param) : 0; }

void iap::CallbackFromPlugin(const std::string& text) {
    const auto [kind, rest] = SplitFirst(text);
    // The whole first word has to match, so "buy" alone does not find "buy_err".
    const auto* row = std::ranges::find(kCallbackKinds, kind, &CallbackKind::kind);
    if (row == std::end(kCallbackKinds)) return FWDebugUtil::Log("unknown rst:{0}", text);
    // "buy_err" without a blank stops here, while "buy_err " passes and hands its handler the
    // empty text.
    if (row->needsRest && !rest) return FWDebugUtil::LogError("plugin line {0} lacks its argument", kind);
    row->handle(rest.value_or(""));
}

void iap::MsgIn(std::string data) {
    // The lock covers the queue alone. Lines go in at the back and OnUpdate takes them from the
    // front, so they are handled in the order of arrival.
    const std::lock_guard lock(mQueueLock);
    asyncQueue.push_back({std::move(data)});
}

void iap::ShareCallback(const Social::ShareResult& result) {
    // A cancelled share is logged in the same way as a failed one, even when its error text is
    // empty.
    if (result.cancelled || !result.error.empty()) return FWDebugUtil::Log("FB share fail: {0}", result.error);
    if (!result.postId.empty()) return FWDebugUtil::Log("FB share ok. {0}", result.postId);
    FWDebugUtil::Log("FB share ok.");
}

// The line is handled after the lock is let go: the scripts that it reaches may queue another.
void iap::OnUpdate() {
    std::optional<AsyncMsg> message;
    {
        // mQueueLock is not recursive: a handler that called MsgIn while this thread still held it
        // would lock the same mutex twice, which is undefined behaviour. The inner block therefore
        // ends before the call.
        const std::lock_guard lock(mQueueLock);
        if (asyncQueue.empty()) return;
        message = std::move(asyncQueue.front());
        asyncQueue.pop_front();
    }
    try {
        // The line has already left the queue, so one whose handler throws a ClientException is
        // logged and not tried again.
        CallbackFromPlugin(message->data);
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("asyncQueue dequeue err:{0}", ExceptionText(error));
    }
}

int iap_apple::do_init(const std::string& obj, std::string_view method) {
    PhonePlugin::Get().Call("init_google", {obj, std::string(method)});
    return 0;
}

// The plugin's integer is returned as it is. Command passes it to its caller, whereas BuyItem and
// the other named commands drop it.
int iap_apple::do_cmd(std::string_view cmd, std::string_view param) {
    return PhonePlugin::Get().CallForInteger("cmd_google", {std::string(cmd), std::string(param)});
}

}  // namespace veldrane
