/*
 * Carries the index from one step to the next; when assets are already unsafe, no step runs and
 * only the ten seconds' rest remains.
 */
#include "assets/pools/IdleSweep.h"

#include "assets/AssetBundleManager.h"

namespace veldrane::IdleSweep {

Routine Run(std::function<int(int index)> step) {
    constexpr WaitForSeconds kRest{10};
    for (int index = 0; !Orlin::AssetBundleManager::IsAssetUnsafe();) {
        index = step(index);
        if (index < 0) break;
        co_yield kNextFrame;
    }
    co_yield kRest;
}

}  // namespace veldrane::IdleSweep
