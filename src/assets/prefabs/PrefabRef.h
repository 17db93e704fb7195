// On a template's root: names heavy assets for its components, so that they load first and in the background. It binds
// them to the template itself when that is committed, and then removes itself. Only a template that is an embedded
// bundle of load type PrefabRef is bound.
#pragma once

#include "platform/scene/GameObject.h"

namespace veldrane {

class PrefabRef final : public Component {
public:
    static constexpr std::string_view MatrlRefPath = "Assets/Artists/Scene/_Material/";
    static constexpr std::string_view FbxRefPath = "Assets/Artists/Scene/_Mesh/";

    enum class ObjType : uint8_t {
        Material = 0,
        Animation = 1,
        MeshFilter = 2,
        Animator = 3,
        SkinnedMesh = 4,
        ParticleMesh = 5,
        // This one and Texture are loaded, and bound to nothing.
        LineParticle = 6,
        AnimationAdd = 8,
        Texture = 10,
        ParticleShapeMesh = 11,
    };

    struct ObjData {
        static void Describe(Type<ObjData>& type);
        // Materials and meshes are named below their folders.
        std::string FullName() const;

        // The component to bind, written with its type: "Body:MeshFilter".
        Ref<Component> m_Obj;
        std::string m_FileUrl;
        ObjType m_Type = ObjType::Material;
    };

    static void Describe(Type<PrefabRef>& type);

    // That of a template; null for a template without one, and for anything else.
    static PrefabRef* On(Object* loaded);

    void PreLoad();
    // Throws for a component of another kind than `type` needs.
    static void LoadData(Component* component, ObjType type, Object* asset, std::string_view assetName);

    std::vector<ObjData> m_ObjData;
};

void Describe(EnumType<PrefabRef::ObjType>& type);

}  // namespace veldrane
