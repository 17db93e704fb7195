// The game's native plugin on the phone: purchases, identifiers, consent and advertising, as methods called by name.
// It answers later, on the main thread, by sending one line of text to the scene object that "init_google" named.
#pragma once

#include "platform/services/phone/Service.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veldrane {

class PhonePlugin : public Service<PhonePlugin> {
public:
    using Argument = std::variant<std::string, int>;
    using Arguments = std::vector<Argument>;

    // `PhonePlugin::Get().Call("AdmobInit", {appId, 3});`
    virtual void Call(std::string_view method, const Arguments& arguments = {}) = 0;
    virtual int CallForInteger(std::string_view method, const Arguments& arguments = {}) = 0;
    // Empty when the phone has no answer.
    virtual std::string CallForText(std::string_view method, const Arguments& arguments = {}) = 0;

private:
    friend Service;
    static std::unique_ptr<PhonePlugin> MakeStandIn();
};

// What the ad network serves test advertisements for. These are placeholders: a phone port puts in its network's.
struct TestAdIds {
    static constexpr std::string_view kApp = "test-ad-app";
    static constexpr std::string_view kBanner = "test-ad-banner";
    static constexpr std::string_view kInterstitial = "test-ad-interstitial";
    static constexpr std::string_view kRewarded = "test-ad-rewarded";
};

}  // namespace veldrane
