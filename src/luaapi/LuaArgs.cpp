/*
 * Resolves the scene object that a library function works on, from argument 1 and, where a getter
 * takes one, from the child selector after it.
 */
#include "luaapi/LuaArgs.h"

namespace veldrane::LuaRgsHelper {

GameObject& SelfObject() {
    GameObject* const object = GetGameObject(1);
    if (!object) Fail("self is not a live scene object");
    return *object;
}

Transform& SelfTransform() { return SelfObject().GetTransform(); }

std::optional<GameObject*> SelectChild(GameObject* object, int index) {
    // The raw Lua type decides, without conversion, so the string "2" is a path and only the
    // number 2 is an index.
    switch (lua_type(State(), index)) {
        case LUA_TNUMBER: {
            if (!object) Fail("no object to take child {} of", Get<int>(index));
            const int child = Get<int>(index);
            if (child < 0) Fail("child index {} is negative", child);
            const Transform& transform = object->GetTransform();
            // With 3 children, index 2 gives the last one and index 3 gives the empty result, not
            // an error.
            if (child >= transform.ChildCount()) return std::nullopt;
            return &transform.Child(child).GetGameObject();
        }
        case LUA_TSTRING: {
            if (!object) Fail("no object to find {} under", Get<std::string_view>(index));
            Transform* const found = object->GetTransform().Find(Get<std::string_view>(index));
            if (!found) return std::nullopt;
            return &found->GetGameObject();
        }
        default: return object;
    }
}

}  // namespace veldrane::LuaRgsHelper
