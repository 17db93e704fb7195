/*
 * Holds each root object once and destroys them all at scene end, even if clearing the sound
 * throws.
 */
#include "app/scenes/Scene1.h"

#include "foundation/FWDebugUtil.h"
#include "services/AudioSourceMgr.h"

namespace veldrane {

void Scene1::Add(GameObject& root) {
    if (std::find(mObjs.begin(), mObjs.end(), &root) == mObjs.end()) mObjs.emplace_back(root);
}

void Scene1::EndScene() {
    try {
        AudioSourceMgr::Clear();
    } catch (const std::exception& error) {
        FWDebugUtil::Exception(error);
    }
    // The list is emptied before the first Destroy.
    for (const Ref<GameObject>& root : std::exchange(mObjs, {})) Destroy(root.Get());
}

}  // namespace veldrane
