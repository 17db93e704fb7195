// Builds objects that get no callbacks until their whole tree stands. For instantiation and template loading only.
#pragma once

#include "platform/scene/GameObject.h"

namespace veldrane {

class TreeBuilder {
public:
    static GameObject& Make(std::string name, Transform* parent, bool isTemplate);
    static Component& Attach(GameObject& object, const TypeInfo& type) { return object.Attach(type); }
    static void Wake(GameObject& root) { root.RefreshActive(); }

    static void CheckParent(std::string_view name, const Transform& parent, bool isTemplate);
    static GameObject& Copy(const GameObject& original, Transform* parent);

private:
    using Copies = std::vector<std::pair<Object*, Object*>>;
    static GameObject& CopyShape(GameObject& original, Transform* parent, Copies& copies);
};

}  // namespace veldrane
