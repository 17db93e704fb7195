// Small helpers for per-frame code. None of them allocates.
#pragma once

#include "platform/scene/GameObject.h"

#include <span>
#include <string>
#include <string_view>

namespace veldrane {

class GCOptimize {
public:
    // Every result fits inside the string object itself.
    static std::string X_IntToString(int value) { return std::to_string(value); }
    static std::string X_SByteToString(int8_t value) { return X_IntToString(value); }
    static std::string X_ByteToString(uint8_t value) { return X_IntToString(value); }
    static std::string X_ShortToString(int16_t value) { return X_IntToString(value); }
    static std::string X_UShortToString(uint16_t value) { return X_IntToString(value); }

    // The first component of that type on the object, or null. Throws when there is no object.
    static Component* X_GetComponent(const GameObject* object, const TypeInfo& type);
    static Component* X_GetComponent(const Component* component, const TypeInfo& type);
    static Component* X_GetComponent(const GameObject& object, const TypeInfo& type) {
        return object.GetComponent(type);
    }
    static Component* X_GetComponent(const Component& component, const TypeInfo& type) {
        return component.GetComponent(type);
    }
    template <class Holder>
    static Component* X_GetComponent(const Ref<Holder>& holder, const TypeInfo& type) {
        return holder->GetComponent(type);
    }
    template <class T, class Holder>
        requires(!std::convertible_to<const Holder&, std::span<Component* const>>)
    static T* X_GetComponent(const Holder& holder) {
        return static_cast<T*>(X_GetComponent(holder, TypeOf<T>()));
    }
    template <class T>
    static T* X_GetComponent(std::span<Component* const> components) {
        for (Component* component : components) {
            if (T* match = component ? component->As<T>() : nullptr) return match;
        }
        return nullptr;
    }

    // The stored value, or the default value of its type.
    template <class Map, class Key>
    static Map::mapped_type X_TryGetValue(const Map& map, const Key& key) {
        const auto found = map.find(key);
        return found == map.end() ? typename Map::mapped_type() : found->second;
    }
    // 0 for an absent key. Throws when the stored text is no integer.
    template <class Map, class Key>
    static int X_TryGetInt(const Map& map, const Key& key) {
        const auto found = map.find(key);
        return found == map.end() ? 0 : RequireInt(found->second);
    }

    // Whether `source` is the first `count` characters of `target` followed by the first `extraCount` of `extra`.
    // Only an empty source matches a count of 0.
    static bool StringCompare(std::string_view source, std::string_view target, int count, std::string_view extra = {},
                              int extraCount = 0);
    // Whether the first `length` characters of `target` stand at `start`. Throws for a range outside either text.
    static bool Compare(std::string_view characters, int start, std::string_view target, int length);

private:
    static int RequireInt(std::string_view text);
};

class ShortcutExtensionsDict10 {
public:
    template <class Map, class Key>
    static Map::mapped_type TryGetValue(const Map& map, const Key& key) {
        return GCOptimize::X_TryGetValue(map, key);
    }
};

}  // namespace veldrane
