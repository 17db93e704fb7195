// The analytics service: a check that it can run, facts about the player, and events.
#pragma once

#include "platform/services/phone/Service.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace veldrane {

class Analytics : public Service<Analytics> {
public:
    // Two of the statuses of the dependency check. Any other names what is missing.
    static constexpr std::string_view kAvailable = "available";
    static constexpr std::string_view kFailed = "failed";

    static constexpr std::string_view kEventLevelUp = "level_up";
    static constexpr std::string_view kParameterLevel = "level";
    static constexpr std::string_view kParameterCharacter = "character";
    static constexpr std::string_view kPropertySignUpMethod = "sign_up_method";

    struct Parameter {
        std::string name;
        std::variant<std::string, int64_t> value;
    };

    // Answers later, on the main thread.
    virtual void CheckDependencies(std::function<void(const std::string& status)> onChecked) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
    virtual void LogEvent(std::string_view name, std::span<const Parameter> parameters) = 0;
    // When the application quits.
    virtual void Dispose() = 0;

private:
    friend Service;
    static std::unique_ptr<Analytics> MakeStandIn();
};

}  // namespace veldrane
