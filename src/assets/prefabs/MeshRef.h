// An asset that stands for one mesh: loading its name gives the mesh.
#pragma once

#include "platform/render/renderers/Mesh.h"

namespace veldrane {

class MeshRef final : public Asset {
public:
    static void Describe(Type<MeshRef>& type);

    AssetRef<Mesh> mMesh;
};

}  // namespace veldrane
