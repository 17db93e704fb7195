// Finds a child, or its widget, by a name or a path such as "Bar/Text". A missing parent, child or widget gives null.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace veldrane {

class Label;
class SpriteWidget;
class WdgtLazyTexture;

class K2UIPrefs {
public:
    // A scene object, as a pointer, a reference or a Ref.
    struct Parent {
        Parent(const GameObject* object) : object(object) {}
        Parent(const GameObject& object) : object(&object) {}
        Parent(const Ref<GameObject>& object) : object(object.Get()) {}
        const GameObject* object;
    };

    static Transform* FindCall(Transform& parent, std::string_view node) { return parent.Find(node); }
    static GameObject* GO_FindCall(Transform& parent, std::string_view node);
    static GameObject* GO_FindCall_X(Parent parent, std::string_view node);

    template <class T>
    static T* FindComponent(Parent parent, std::string_view node) {
        const GameObject* child = GO_FindCall_X(parent, node);
        return child ? child->GetComponent<T>() : nullptr;
    }
    static Label* FindCallText(Parent parent, std::string_view node);
    static SpriteWidget* FindCallSprite(Parent parent, std::string_view node);
    // A template because that widget belongs to a higher layer, whose header the caller includes.
    template <class T = WdgtLazyTexture>
    static T* FindCallLazySprite(Parent parent, std::string_view node) {
        return FindComponent<T>(parent, node);
    }

    static void SetLabelObvious(Label& label, bool visible);
    static void SetSpriteObvious(SpriteWidget& sprite, bool visible);
};

}  // namespace veldrane
