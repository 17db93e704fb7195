// Starts the phone plugin's consent check on its first frame. The answer comes to the bridge as an "eea" line.
#pragma once

#include "app/plugin/RootManager.h"

namespace veldrane {

class GoogleGDPRMgr final : public RootManager<GoogleGDPRMgr> {
public:
    static void Describe(Type<GoogleGDPRMgr>& type) { type.Base<Behaviour>(); }

    // Shows the plugin's consent form.
    static void ShowGDPR();

    void OnStart() override;
};

}  // namespace veldrane
