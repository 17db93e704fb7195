// Sets the analytics service up, some time after its first frame, and passes the scripts' events to it. Events that
// come before that are dropped with a warning.
#pragma once

#include "app/plugin/RootManager.h"
#include "platform/services/phone/Analytics.h"

namespace veldrane {

class GoogleFirebaseMgr final : public RootManager<GoogleFirebaseMgr> {
public:
    static void Describe(Type<GoogleFirebaseMgr>& type) { type.Base<Behaviour>(); }

    static inline std::string mDependencyStatus{Analytics::kFailed};
    static inline bool firebaseInitialized = false;

    // The members of the JSON object become the event's parameters, as texts.
    static void LogEvent(const std::string& name, std::string_view json);
    static void EventLevelUp(int64_t level, const std::string& character);

    void OnStart() override;
    void OnApplicationQuit() override;
};

}  // namespace veldrane
