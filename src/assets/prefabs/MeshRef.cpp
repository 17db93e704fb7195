/*
 * Registers the asset type and describes its one field, the mesh.
 */
#include "assets/prefabs/MeshRef.h"

namespace veldrane {
namespace {
const RegisteredType<MeshRef> kMeshRefType;
}

void MeshRef::Describe(Type<MeshRef>& type) { type.Base<Asset>().Field("mMesh", &MeshRef::mMesh); }

}  // namespace veldrane
