// Marks the object that the scripts attach the ads component to.
#pragma once

#include "app/plugin/RootManager.h"

namespace veldrane {

class GoogleAdMobMgr final : public RootManager<GoogleAdMobMgr> {
public:
    static void Describe(Type<GoogleAdMobMgr>& type) { type.Base<Behaviour>(); }
};

}  // namespace veldrane
