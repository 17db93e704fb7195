/*
 * Brings the analytics service up and forwards events to it and, for some of them, to the phone
 * plugin. OnStart asks for a check of the dependencies, and its answer configures the service and
 * sets the flag that IsSetUp tests before each event. The state is static, so the static event
 * methods work without being handed the object.
 */
#include "app/ads/GoogleFirebaseMgr.h"

#include "app/plugin/iap.h"
#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Error.h"
#include "platform/core/Json.h"
#include "platform/services/phone/PhonePlugin.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

const RegisteredType<GoogleFirebaseMgr> kAnalyticsType;

constexpr std::chrono::minutes kSessionTimeout{30};

bool IsSetUp() {
    if (GoogleFirebaseMgr::mInstance && GoogleFirebaseMgr::firebaseInitialized) return true;
    FWDebugUtil::LogWarning("GoogleFirebaseMgr not init .");
    return false;
}

// The service answers on the main thread, so the device's id is the one of this moment.
void OnDependenciesChecked(const std::string& status) {
    // Kept for a failure too, so the reason can still be read later.
    GoogleFirebaseMgr::mDependencyStatus = status;
    if (status != Analytics::kAvailable) {
        return FWDebugUtil::LogError("Could not resolve all Firebase dependencies: " + status);
    }
    Analytics& analytics = Analytics::Get();
    analytics.SetCollectionEnabled(true);
    FWDebugUtil::Log("Set user properties.");
    analytics.SetUserProperty(Analytics::kPropertySignUpMethod, Orlin::AssetBundleUri::m_app_platform);
    analytics.SetUserId(iap::device_id);
    analytics.SetSessionTimeout(kSessionTimeout);
    // Set last, so no event passes before the user's properties, id and session timeout are in
    // place.
    GoogleFirebaseMgr::firebaseInitialized = true;
}

}  // namespace

void GoogleFirebaseMgr::LogEvent(const std::string& name, std::string_view json) {
    if (!IsSetUp()) return;
    Json members;
    try {
        members = ParseJson(json);
    } catch (const ClientException& error) {
        return FWDebugUtil::LogError("Bad json str: {0}", error.what());
    }
    // Valid JSON that is not an object, such as a list, is dropped without a log line.
    if (!members.is_object()) return;
    std::vector<Analytics::Parameter> parameters;
    parameters.reserve(members.size());
    for (const auto& [key, value] : members.items()) parameters.push_back({key, JsonValueText(value)});
    Analytics::Get().LogEvent(name, parameters);
    // An event with "Adward" anywhere in its name, in exactly this spelling, is also reported
    // through the plugin, by name and without its parameters.
    if (name.find("Adward") != std::string::npos) PhonePlugin::Get().Call("FB_logAdImpressionEvent", {name});
}

void GoogleFirebaseMgr::EventLevelUp(int64_t level, const std::string& character) {
    if (!IsSetUp()) return;
    // The level goes to the service as a number, unlike the values in LogEvent, while the plugin
    // below gets it as text.
    const Analytics::Parameter parameters[] = {
        {std::string(Analytics::kParameterLevel), level},
        {std::string(Analytics::kParameterCharacter), character},
    };
    Analytics::Get().LogEvent(Analytics::kEventLevelUp, parameters);
    PhonePlugin::Get().Call("FB_logAchieveLevelEvent", {std::to_string(level)});
}

// Events stay blocked until the answer comes, and for good if it is not the available status.
void GoogleFirebaseMgr::OnStart() { Analytics::Get().CheckDependencies(&OnDependenciesChecked); }

void GoogleFirebaseMgr::OnApplicationQuit() { Analytics::Get().Dispose(); }

}  // namespace veldrane
