// The phone plugin on a desktop. It takes no money: purchases, restores, the consent check and the three kinds of ad
// are answered from the stand-in settings, a moment later, as a phone would. Tests can send any line themselves.
#pragma once

#include "platform/services/phone/PhonePlugin.h"
#include "platform/services/standins/StandIn.h"

#include <array>

namespace veldrane {

class PhonePluginStandIn final : public PhonePlugin, StandIn {
public:
    void Call(std::string_view method, const Arguments& arguments = {}) override;
    int CallForInteger(std::string_view method, const Arguments& arguments = {}) override;
    std::string CallForText(std::string_view method, const Arguments& arguments = {}) override;

    // Hands one line to the receiver that "init_google" named, at once. False while there is none, or when it has
    // gone.
    static bool Deliver(std::string_view line);
    // Hands it over at the start of the next frame, as the phone would. False while no receiver has been named.
    static bool Send(std::string line);

private:
    enum AdKind { kBanner, kInterstitial, kRewarded, kAdKinds };

    int Command(std::string_view command, std::string_view parameter);
    void RequestAd(AdKind kind);
    void ShowAd(AdKind kind);
    static void DeliverLater(std::string line);

    // Ads that have loaded and not been shown yet.
    std::array<bool, kAdKinds> mLoaded{};

    static inline std::string mReceiver;
    static inline std::string mReceiverMethod;
};

}  // namespace veldrane
