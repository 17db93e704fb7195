// An asset that stands for a material and names its textures, so that the loader threads can read them first. Loading
// its name gives the material, with the textures bound.
#pragma once

#include "platform/render/Material.h"

namespace veldrane {

class MaterialRef final : public Asset {
public:
    struct TextureData {
        static void Describe(Type<TextureData>& type);

        // The material's property, and the texture's name.
        std::string mKey;
        std::string mValue;
    };

    static void Describe(Type<MaterialRef>& type);

    // Null when there is no material. `name` is for the log.
    Material* Load(std::string_view name);

    AssetRef<Material> m_Material;
    std::vector<TextureData> m_Textures;
};

}  // namespace veldrane
