/*
 * Turns what a loader hands over into the one object of a name. Commit returns the living object
 * if there is one; otherwise it settles the load type, replaces reference assets by what they
 * refer to, and stores the result. Weak references let the object go when nobody uses it, while
 * the Cache state adds a strong one. AllocateHandle sets all of them together, so they agree.
 */
#include "assets/table/Qom3AssetInfo.h"

#include "assets/prefabs/MaterialRef.h"
#include "assets/prefabs/MeshRef.h"
#include "assets/prefabs/PrefabRef.h"
#include "assets/table/AssetNameComparer.h"
#include "foundation/FWDebugUtil.h"
#include "platform/render/renderers/Mesh.h"

namespace veldrane::Orlin {
namespace {

Mesh* MeshOf(const LoadedAsset& loaded) {
    const GameObject* model = loaded.As<GameObject>();
    const MeshFilter* filter = model ? model->GetComponent<MeshFilter>() : nullptr;
    // A model gives the mesh of its filter, and anything else must be a mesh itself; otherwise the
    // result is null.
    return filter ? filter->sharedMesh.Get() : loaded.As<Mesh>();
}

}  // namespace

void Qom3AssetInfo::Set(AssetState state, bool on) {
    const int bit = static_cast<int>(state);
    // States are single bits and can hold together: Cache and Loading make 4 | 8 = 12, and
    // clearing Loading leaves 4.
    flag = static_cast<uint8_t>(on ? flag | bit : flag & ~bit);
}

void Qom3AssetInfo::SetCacheState(bool cached) {
    // The flag must change first, because AllocateHandle reads it to decide whether to take or
    // drop the strong hold.
    Set(AssetState::Cache, cached);
    AllocateHandle(GetValidAsset());
}

LoadedAsset Qom3AssetInfo::GetValidAsset() const {
    if (Object* object = mObject.Get()) return object;
    std::shared_ptr<RawAsset> raw = mRaw.lock();
    // A disposed asset counts as gone even while others still hold it, so the name can be loaded
    // afresh.
    return raw && !raw->IsDisposed() ? LoadedAsset(std::move(raw)) : LoadedAsset();
}

void Qom3AssetInfo::AllocateHandle(const LoadedAsset& loaded) {
    mObject = loaded.object();
    mRaw = loaded.raw();
    mStrongHold = cacheState() ? loaded : LoadedAsset();
}

void Qom3AssetInfo::Close() { AllocateHandle({}); }

void Qom3AssetInfo::validate() {
    if (!GetValidAsset()) Close();
}

LoadedAsset Qom3AssetInfo::Commit(const LoadedAsset& loaded) {
    // When two loads of a name overlap, the later one gets the first one's object, and its own is
    // not recorded.
    if (LoadedAsset first = GetValidAsset()) return first;
    Close();
    if (!loaded) {
        MarkFail();
        FWDebugUtil::LogError("Asset Error : Commit null {0}", name);
        return {};
    }
    // Held during the check, since PreLoad can load further names and come back to this one.
    const auto loading = MarkLoading();
    LoadedAsset verified = VerifyLoadObject(loaded);
    if (!verified) {
        MarkFail();
        FWDebugUtil::LogError("Asset error : Commit Verify null {0}", name);
        return {};
    }
    AllocateHandle(verified);
    return verified;
}

void Qom3AssetInfo::VerifyLoadType(Object* loaded) {
    if (mLoadType != LoadType::None) return;
    // Set before the null test, so a raw asset, which has no engine object, settles as Common too.
    mLoadType = LoadType::Common;
    if (!loaded) return;
    if (loaded->As<GameObject>() && AssetNameComparer::StartsWith(name, PrefabRef::FbxRefPath)) {
        mLoadType = LoadType::Fbx;
    } else if (loaded->As<MaterialRef>()) {
        mLoadType = LoadType::MaterialRef;
    } else if (loaded->As<MeshRef>()) {
        mLoadType = LoadType::FbxRef;
    }
}

LoadedAsset Qom3AssetInfo::VerifyLoadObject(const LoadedAsset& loaded) {
    VerifyLoadType(loaded.object());
    switch (mLoadType) {
        case LoadType::Fbx: {
            Mesh* mesh = MeshOf(loaded);
            if (mesh) mesh->SetName(name);
            // A null mesh makes an empty result, and Commit then fails the name.
            return mesh;
        }
        case LoadType::FbxRef:
            if (const MeshRef* reference = loaded.As<MeshRef>()) return reference->mMesh.Get();
            // An object that is not a MeshRef leaves the switch and is returned as it was loaded.
            break;
        case LoadType::MaterialRef:
            if (MaterialRef* reference = loaded.As<MaterialRef>()) return reference->Load(name);
            break;
        case LoadType::PrefabRef:
            if (PrefabRef* reference = PrefabRef::On(loaded.object())) reference->PreLoad();
            break;
        case LoadType::None:
        case LoadType::Common: break;
    }
    return loaded;
}

}  // namespace veldrane::Orlin
