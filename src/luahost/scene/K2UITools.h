// Shows, hides and destroys scene objects, and keeps small files in the data folder. Null objects are fine throughout.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace veldrane {

class K2UITools {
public:
    static constexpr bool fileAccess = true;

    // In the hierarchy.
    static bool GetActive(const GameObject* go) { return go && go->ActiveInHierarchy(); }
    static void SetActiveSelf(GameObject& go, bool state) { go.SetActive(state); }
    // In compatibility mode, an object none of whose children is active activates them too, and so on downwards.
    static void Activate(Transform& t, bool compatibilityMode = false);
    static void Deactivate(Transform& t) { t.GetGameObject().SetActive(false); }
    static void SetActive(GameObject* go, bool state, bool compatibilityMode = true);
    static void SetActive(GameObject& go, bool state, bool compatibilityMode = true) {
        SetActive(&go, state, compatibilityMode);
    }

    // A transform stands for its scene object, which leaves its parent at once.
    static void DestroyGameObject(Object* obj);

    template <class T>
    static T* FindInParents(const GameObject* go) {
        return go ? go->GetComponentInParent<T>() : nullptr;
    }

    // No bytes deletes the file. A failure goes to the engine's log, and leaves the old contents.
    static bool Save(std::string_view fileName, std::optional<std::string_view> bytes);
    static std::optional<std::string> Load(std::string_view fileName);
};

}  // namespace veldrane
