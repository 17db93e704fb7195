/*
 * Builds a lookup from path name to path out of the object's direct children. It is filled only by
 * Init, so children added or renamed later are not found under their new names until Init runs
 * again.
 */
#include "foundation/paths/PathWayManager.h"

#include "foundation/GCOptimize.h"

namespace veldrane {
namespace {
const RegisteredType<PathWayManager> kPathWayManagerType;
}

void PathWayManager::Describe(Type<PathWayManager>& type) { type.Base<Behaviour>(); }

void PathWayManager::Init() {
    mPathsDic.clear();
    for (const Transform* child : GetTransform().Children()) {
        if (PathWay* const path = GCOptimize::X_GetComponent<PathWay>(child)) {
            path->CachePointsArray(true);
            // Caching must come first, because it sets the name used as the key here.
            mPathsDic.emplace(path->mWayName, path);
        }
    }
}

PathWay* PathWayManager::FindPathWay(std::string_view name) const {
    return GCOptimize::X_TryGetValue(mPathsDic, name).Get();
}

}  // namespace veldrane
