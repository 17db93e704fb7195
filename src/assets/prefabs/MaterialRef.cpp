/*
 * Loads the textures listed for a material and sets them on the material itself, not on a copy, so
 * whoever shares it sees them too.
 */
#include "assets/prefabs/MaterialRef.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"

namespace veldrane {
namespace {
const RegisteredType<MaterialRef> kMaterialRefType;
}

void MaterialRef::TextureData::Describe(Type<TextureData>& type) {
    type.Field("mKey", &TextureData::mKey).Field("mValue", &TextureData::mValue);
}

void MaterialRef::Describe(Type<MaterialRef>& type) {
    type.Base<Asset>().Field("m_Material", &MaterialRef::m_Material).Field("m_Textures", &MaterialRef::m_Textures);
}

// Binds afresh on each call. A texture that fails to load is logged and its property left as it
// was, so the material is still returned.
Material* MaterialRef::Load(std::string_view name) {
    if (!m_Material) {
        FWDebugUtil::LogError("bad MaterialRef.mMaterial : {0} ", name);
        return nullptr;
    }
    for (const TextureData& entry : m_Textures) {
        if (Texture* texture = Orlin::AssetBundleManager::Load<Texture>(entry.mValue)) {
            m_Material->SetTexture(entry.mKey, texture);
        } else {
            FWDebugUtil::LogError("MaterialRef texture {0} is bad : {1}", entry.mKey, name);
        }
    }
    return m_Material.Get();
}

}  // namespace veldrane
