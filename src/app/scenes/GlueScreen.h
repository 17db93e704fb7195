// The component on a scene's UI root. It gives the UI frames their parent and camera, and opens the login frame.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class GlueScreen final : public Behaviour {
public:
    static void Describe(Type<GlueScreen>& type);

    // The glue configurations. Only `k_acct_app1st` opens the login frame.
    static constexpr int k_0 = 0;
    static constexpr int k_l10n_change = 2;
    static constexpr int k_acct_app1st = 11000;
    static constexpr std::string_view GxPREFAB = "addons/glue/GlueScreen";

    // For the next root that is created, and the one in force.
    static inline int glue_conf_s = k_acct_app1st;
    static inline int glue_conf = 1;
    static inline Ref<Transform> STrans;

    void GlueScreenToACCOUNT();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static Routine GlueScreenStartGame();
};

}  // namespace veldrane
