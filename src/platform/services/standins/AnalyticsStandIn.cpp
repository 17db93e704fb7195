#include "platform/core/ClientSettings.h"
#include "platform/services/phone/Analytics.h"
#include "platform/services/standins/StandIn.h"

#include <fmt/format.h>

namespace veldrane {
namespace {

// Keeps nothing but the record of its calls.
class AnalyticsStandIn final : public Analytics, StandIn {
public:
    void CheckDependencies(std::function<void(const std::string& status)> onChecked) override {
        Record("CheckDependencies");
        AnswerLater([onChecked = std::move(onChecked)] { onChecked(ClientSettings::Get().standIns.analyticsStatus); });
    }
    void SetCollectionEnabled(bool enabled) override { Record("SetCollectionEnabled", {enabled ? "true" : "false"}); }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        Record("SetUserProperty", {std::string(name), std::string(value)});
    }
    void SetUserId(std::string_view id) override { Record("SetUserId", {std::string(id)}); }
    void SetSessionTimeout(std::chrono::seconds timeout) override {
        Record("SetSessionTimeout", {std::to_string(timeout.count())});
    }
    // "LogEvent(name, key=text, key=42)".
    void LogEvent(std::string_view name, std::span<const Parameter> parameters) override {
        std::vector<std::string> arguments{std::string(name)};
        for (const Parameter& parameter : parameters) {
            std::visit([&](const auto& value) { arguments.push_back(fmt::format("{}={}", parameter.name, value)); },
                       parameter.value);
        }
        Record("LogEvent", arguments);
    }
    void Dispose() override { Record("Dispose"); }
};

}  // namespace

std::unique_ptr<Analytics> Analytics::MakeStandIn() { return std::make_unique<AnalyticsStandIn>(); }

}  // namespace veldrane
