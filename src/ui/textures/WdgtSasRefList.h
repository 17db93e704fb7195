// Keeps the assets that its template lists loaded for as long as it lives.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class WdgtSasRefList final : public Behaviour {
public:
    static void Describe(Type<WdgtSasRefList>& type);

    std::vector<AssetRef<Object>> assets;
};

}  // namespace veldrane
