/*
 * Loads the assets a template lists by name and binds each to a component of that template.
 * PreLoad walks the entries, FullName turns each into a loadable name, and LoadData picks the
 * binding by kind. Afterwards the list is emptied and the component destroys itself, so the
 * binding is done once.
 */
#include "assets/prefabs/PrefabRef.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"
#include "platform/render/animation/Animator.h"
#include "platform/render/animation/SpriteAnimator.h"
#include "platform/render/renderers/Mesh.h"
#include "platform/render/renderers/ParticleSystem.h"

namespace veldrane {
namespace {

const RegisteredType<PrefabRef> kPrefabRefType;

// Gives null both for no object and for one of another type.
template <class T>
T* Cast(Object* object) {
    return object ? object->As<T>() : nullptr;
}

// For what a binding cannot do without: stops with an error that names the asset, the type needed
// and what was there instead.
template <class T>
T& Require(Object* object, std::string_view assetName) {
    if (T* match = Cast<T>(object)) return *match;
    Fail("binding {} needs a {}, not {}", assetName, TypeOf<T>().Name(), object ? object->ToString() : "nothing");
}

// The clip becomes the default and also joins the animation's clips. A null clip only clears the
// default.
void BindDefaultClip(Animation& animation, AnimationClip* clip) {
    animation.clip = clip;
    if (clip) animation.AddClip(*clip);
}

void BindParticleMesh(ParticleSystem& particles, Mesh& mesh, std::string_view assetName) {
    // A mesh that is not readable is logged, and the particles keep the mesh they had.
    if (mesh.isReadable) {
        particles.mesh = mesh;
    } else {
        FWDebugUtil::LogError("mesh depends by {0} is not readable : {1}", particles.Name(), assetName);
    }
}

}  // namespace

// A new kind needs its name here and a case in LoadData, and one in FullName too if its files lie
// under a ref path.
void Describe(EnumType<PrefabRef::ObjType>& type) {
    using Kind = PrefabRef::ObjType;
    type.Value("Material", Kind::Material)
        .Value("Animation", Kind::Animation)
        .Value("MeshFilter", Kind::MeshFilter)
        .Value("Animator", Kind::Animator)
        .Value("SkinnedMesh", Kind::SkinnedMesh)
        .Value("ParticleMesh", Kind::ParticleMesh)
        .Value("LineParticle", Kind::LineParticle)
        .Value("AnimationAdd", Kind::AnimationAdd)
        .Value("Texture", Kind::Texture)
        .Value("ParticleShapeMesh", Kind::ParticleShapeMesh);
}

void PrefabRef::ObjData::Describe(Type<ObjData>& type) {
    type.Field("m_Obj", &ObjData::m_Obj).Field("m_FileUrl", &ObjData::m_FileUrl).Field("m_Type", &ObjData::m_Type);
}

// Materials and meshes are named through their ref assets: the path is put straight before
// m_FileUrl, with no separator added. Other kinds use m_FileUrl as it stands.
std::string PrefabRef::ObjData::FullName() const {
    switch (m_Type) {
        case ObjType::Material: return std::string(MatrlRefPath) + m_FileUrl;
        case ObjType::MeshFilter:
        case ObjType::SkinnedMesh:
        case ObjType::ParticleMesh:
        case ObjType::ParticleShapeMesh: return std::string(FbxRefPath) + m_FileUrl;
        default: return m_FileUrl;
    }
}

void PrefabRef::Describe(Type<PrefabRef>& type) { type.Base<Component>().Field("m_ObjData", &PrefabRef::m_ObjData); }

// Null when the loaded asset is no GameObject, or when its root has no such component.
PrefabRef* PrefabRef::On(Object* loaded) {
    const GameObject* root = Cast<GameObject>(loaded);
    return root ? root->GetComponent<PrefabRef>() : nullptr;
}

void PrefabRef::PreLoad() {
    for (const ObjData& entry : m_ObjData) {
        const std::string name = entry.FullName();
        if (Object* asset = Orlin::AssetBundleManager::Load<Object>(name)) {
            // A failed load costs only its own entry, but a component of the wrong type throws out
            // of the loop and leaves the list in place.
            LoadData(entry.m_Obj.Get(), entry.m_Type, asset, name);
        } else {
            FWDebugUtil::LogError("PrefabRef {0}: bad asset {1}", Name(), name);
        }
    }
    // Emptied so that a further call before the component is gone binds nothing twice.
    m_ObjData.clear();
    Destroy(this);
}

// The component must fit the kind, or Require throws. Most assets go through Cast instead, so one
// of another type binds as null: a texture under a Material entry sets no material.
void PrefabRef::LoadData(Component* component, ObjType type, Object* asset, std::string_view assetName) {
    switch (type) {
        case ObjType::Material: Require<Renderer>(component, assetName).SetSharedMaterial(Cast<Material>(asset)); break;
        case ObjType::Animation:
            BindDefaultClip(Require<Animation>(component, assetName), Cast<AnimationClip>(asset));
            break;
        case ObjType::AnimationAdd:
            // Unlike the default clip, an added clip is passed by reference and so must exist.
            Require<Animation>(component, assetName).AddClip(Require<AnimationClip>(asset, assetName));
            break;
        case ObjType::Animator:
            Require<Animator>(component, assetName).SetController(Cast<AnimatorController>(asset));
            break;
        case ObjType::MeshFilter: Require<MeshFilter>(component, assetName).sharedMesh = Cast<Mesh>(asset); break;
        case ObjType::SkinnedMesh:
            Require<SkinnedMeshRenderer>(component, assetName).sharedMesh = Cast<Mesh>(asset);
            break;
        case ObjType::ParticleMesh:
            BindParticleMesh(Require<ParticleSystem>(component, assetName), Require<Mesh>(asset, assetName), assetName);
            break;
        case ObjType::ParticleShapeMesh:
            Require<ParticleSystem>(component, assetName).shapeMesh = Cast<Mesh>(asset);
            break;
        // PreLoad still loads these assets, but nothing is bound, and the component is not
        // checked.
        case ObjType::LineParticle:
        case ObjType::Texture: break;
    }
}

}  // namespace veldrane
