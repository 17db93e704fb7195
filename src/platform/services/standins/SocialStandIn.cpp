/*
 * Answers the game's social calls without a network: requests are recorded through StandIn, and
 * results come from queued answers, after the call has returned. Logging in sets a flag that later
 * status checks read, while sharing reports the game hidden at once and shown again on the answer.
 * Those answers capture `this`, so the object has to outlive the ones still waiting.
 */
#include "platform/core/ClientSettings.h"
#include "platform/services/phone/Social.h"
#include "platform/services/standins/StandIn.h"

#include <fmt/format.h>

namespace veldrane {
namespace {

// A network on which the desktop's device is always logged in and every share goes through.
class SocialStandIn final : public Social, StandIn {
public:
    void Initialize(std::function<void()> onComplete, std::function<void(bool shown)> onGameShown) override {
        Record("Initialize");
        mOnGameShown = std::move(onGameShown);
        AnswerLater([this, onComplete = std::move(onComplete)] {
            // Set before `onComplete` runs, so the callback already sees IsInitialized() as true.
            mInitialized = true;
            if (onComplete) onComplete();
        });
    }
    bool IsInitialized() const override { return mInitialized; }
    void ActivateApp() override { Record("ActivateApp"); }

    void LogIn(const std::vector<std::string>& readPermissions,
               std::function<void(const std::optional<std::string>& userId)> onResult) override {
        Record("LogIn", readPermissions);
        AnswerLater([this, onResult = std::move(onResult)] {
            mLoggedIn = true;
            if (onResult) onResult(UserId());
        });
    }
    void RetrieveLoginStatus(std::function<void(const LoginStatus&)> onResult) override {
        Record("RetrieveLoginStatus");
        AnswerLater([this, onResult = std::move(onResult)] {
            if (!onResult) return;
            // Until an answer to LogIn has been delivered, the status is a failure.
            if (mLoggedIn) return onResult({.userId = UserId()});
            onResult({.failed = true});
        });
    }
    void ShareLink(const Link& link, std::function<void(const ShareResult&)> onResult) override {
        Record("ShareLink", {link.url, link.title, link.description});
        // The dialog covers the game until the network answers.
        if (mOnGameShown) mOnGameShown(false);
        AnswerLater([this, onResult = std::move(onResult)] {
            if (mOnGameShown) mOnGameShown(true);
            // The number goes up only when there is a callback to receive it: a share without one,
            // between two that have one, still leaves them desktop-post-1 and desktop-post-2.
            if (onResult) onResult({.postId = fmt::format("desktop-post-{}", ++mPosts)});
        });
    }

private:
    static std::string UserId() { return "desktop-user-" + ClientSettings::Get().standIns.deviceId; }

    std::function<void(bool shown)> mOnGameShown;
    bool mInitialized = false;
    bool mLoggedIn = false;
    int mPosts = 0;
};

}  // namespace

std::unique_ptr<Social> Social::MakeStandIn() { return std::make_unique<SocialStandIn>(); }

}  // namespace veldrane
