#include "platform/services/standins/PhonePluginStandIn.h"

#include "platform/core/ClientSettings.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Error.h"
#include "platform/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace veldrane {
namespace {

const StandInSettings& Settings() { return ClientSettings::Get().standIns; }

std::string Text(const PhonePlugin::Argument& argument) {
    if (const auto* number = std::get_if<int>(&argument)) return std::to_string(*number);
    return std::get<std::string>(argument);
}

std::vector<std::string> Texts(const PhonePlugin::Arguments& arguments) {
    std::vector<std::string> texts;
    texts.reserve(arguments.size());
    for (const PhonePlugin::Argument& argument : arguments) texts.push_back(Text(argument));
    return texts;
}

// Absent arguments read as empty, as the plugin's own code would see them.
std::string TextAt(const PhonePlugin::Arguments& arguments, size_t index) {
    return index < arguments.size() ? Text(arguments[index]) : std::string();
}

// Unique across runs too, so that a record left over from an earlier run is never replaced.
std::string NewOrderId() {
    std::random_device entropy;
    return fmt::format("DSK.{:08x}{:08x}", entropy(), entropy());
}

std::string PurchasePayload(std::string_view product) {
    std::string payload = Settings().purchasePayload;
    const auto replace = [&payload](std::string_view from, std::string_view to) {
        for (size_t at = payload.find(from); at != std::string::npos; at = payload.find(from, at + to.size())) {
            payload.replace(at, from.size(), to);
        }
    };
    replace("{order}", NewOrderId());
    replace("{product}", product);
    return payload;
}

struct AdLines {
    std::string_view prefix;
    std::string_view loaded;
    std::string_view failed;
    std::string_view opened;
    std::string_view closed;
};
constexpr std::array<AdLines, 3> kAdLines{{
    {"admob_banner", "onAdLoaded", "onAdFailedToLoad", "onAdOpened", "onAdClosed"},
    {"admob_inters", "onAdLoaded", "onAdFailedToLoad", "onAdOpened", "onAdClosed"},
    {"admob_reward", "onRewardedVideoAdLoaded", "onRewardedVideoAdFailedToLoad", "onRewardedVideoAdOpened",
     "onRewardedVideoAdClosed"},
}};

}  // namespace

std::unique_ptr<PhonePlugin> PhonePlugin::MakeStandIn() { return std::make_unique<PhonePluginStandIn>(); }

void PhonePluginStandIn::Call(std::string_view method, const Arguments& arguments) {
    Record(method, Texts(arguments));
    if (method == "init_google") {
        mReceiver = TextAt(arguments, 0);
        mReceiverMethod = TextAt(arguments, 1);
    } else if (method == "CheckForConsent") {
        DeliverLater(Settings().consentArea ? "eea 1" : "eea 0");
    } else if (method == "AdmobRequestBanner") {
        RequestAd(kBanner);
    } else if (method == "AdmobRequestInters") {
        RequestAd(kInterstitial);
    } else if (method == "AdmobRequestReward") {
        RequestAd(kRewarded);
    } else if (method == "AdmobShowInters") {
        ShowAd(kInterstitial);
    } else if (method == "AdmobShowReward") {
        ShowAd(kRewarded);
    } else if (method == "save_into_gallery") {
        // A desktop has no gallery, so the picture stays where the game wrote it.
        EngineLog::Note(fmt::format("save_into_gallery: the picture is at {}", TextAt(arguments, 0)));
    }
    // The rest (the banner's show and close, the consent form, the social events) has no answer.
}

int PhonePluginStandIn::CallForInteger(std::string_view method, const Arguments& arguments) {
    Record(method, Texts(arguments));
    if (method == "cmd_google") return Command(TextAt(arguments, 0), TextAt(arguments, 1));
    return 0;
}

std::string PhonePluginStandIn::CallForText(std::string_view method, const Arguments& arguments) {
    Record(method, Texts(arguments));
    if (method == "GetUniquePsuedoID") return Settings().deviceId;
    if (method == "GetGAID") return Settings().advertisingId;
    return {};
}

bool PhonePluginStandIn::Deliver(std::string_view line) {
    GameObject* receiver = mReceiver.empty() ? nullptr : GameObject::Find(mReceiver);
    return receiver && receiver->SendMessage(mReceiverMethod, line);
}

bool PhonePluginStandIn::Send(std::string line) {
    if (mReceiver.empty()) return false;
    AnswerAfter(0, [line = std::move(line)] { Deliver(line); });
    return true;
}

int PhonePluginStandIn::Command(std::string_view command, std::string_view parameter) {
    const StandInSettings& settings = Settings();
    if (command == "buy") {
        DeliverLater("buy_rst " + PurchasePayload(parameter.substr(0, parameter.find(' '))));
    } else if (command == "restore") {
        DeliverLater("buy_restore");
    } else if (command == "npa") {
        return settings.npa;
    } else if (command == "isCN") {
        return settings.isCN;
    } else if (command == "getADHeight") {
        return settings.adHeight;
    } else if (command == "getADWidth") {
        return settings.adWidth;
    }
    return 0;
}

void PhonePluginStandIn::RequestAd(AdKind kind) {
    const AdLines& lines = kAdLines[kind];
    if (!Settings().adsFill) return DeliverLater(fmt::format("{} {} no fill", lines.prefix, lines.failed));
    AnswerLater([this, kind, line = fmt::format("{} {}", lines.prefix, lines.loaded)] {
        mLoaded[kind] = true;
        Deliver(line);
    });
}

// A shown ad is used up, as on a phone, and showing one that has not loaded does nothing.
void PhonePluginStandIn::ShowAd(AdKind kind) {
    if (!std::exchange(mLoaded[kind], false)) return;
    const AdLines& lines = kAdLines[kind];
    DeliverLater(fmt::format("{} {}", lines.prefix, lines.opened));
    const StandInSettings& settings = Settings();
    // A video plays to its end before it rewards and closes; the rest close a moment after they open.
    const float closeAfter = settings.answerDelay + (kind == kRewarded ? std::max(settings.videoSeconds, 0.0f) : 0.0f);
    const auto deliverAfter = [](float seconds, std::string line) {
        AnswerAfter(seconds, [line = std::move(line)] { Deliver(line); });
    };
    if (kind == kRewarded) {
        DeliverLater(fmt::format("{} onRewardedVideoStarted", lines.prefix));
        deliverAfter(closeAfter, fmt::format("{} onRewardedVideoCompleted", lines.prefix));
        deliverAfter(closeAfter,
                     fmt::format("{} onRewarded {} {}", lines.prefix, settings.rewardType, settings.rewardAmount));
    }
    deliverAfter(closeAfter, fmt::format("{} {}", lines.prefix, lines.closed));
}

void PhonePluginStandIn::DeliverLater(std::string line) {
    AnswerLater([line = std::move(line)] { Deliver(line); });
}

}  // namespace veldrane
