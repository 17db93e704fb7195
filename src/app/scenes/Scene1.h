// The root objects of the current scene. SceneLoad owns it.
#pragma once

#include "platform/scene/GameObject.h"

namespace veldrane {

class Scene1 {
public:
    void Add(GameObject& root);
    // Stops all sound and destroys the roots.
    void EndScene();

private:
    std::vector<Ref<GameObject>> mObjs;
};

}  // namespace veldrane
