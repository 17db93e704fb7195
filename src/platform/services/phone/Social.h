// The social network: login and the sharing of links. Every answer comes later, on the main thread.
#pragma once

#include "platform/services/phone/Service.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veldrane {

class Social : public Service<Social> {
public:
    struct Link {
        std::string url;
        std::string title;
        std::string description;
    };
    // The texts of these two are empty when there is none.
    struct ShareResult {
        bool cancelled = false;
        std::string error;
        std::string postId;
    };
    struct LoginStatus {
        std::string error;
        // There is no access token.
        bool failed = false;
        std::string userId;
    };

    // `onGameShown` hears false while a dialog of the network covers the game, and true afterwards.
    virtual void Initialize(std::function<void()> onComplete, std::function<void(bool shown)> onGameShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;

    // The user's id, or none when nobody is logged in afterwards.
    virtual void LogIn(const std::vector<std::string>& readPermissions,
                       std::function<void(const std::optional<std::string>& userId)> onResult) = 0;
    virtual void RetrieveLoginStatus(std::function<void(const LoginStatus&)> onResult) = 0;
    virtual void ShareLink(const Link& link, std::function<void(const ShareResult&)> onResult) = 0;

private:
    friend Service;
    static std::unique_ptr<Social> MakeStandIn();
};

}  // namespace veldrane
