/*
 * Holds the non-template parts of the helpers: component lookup with a null check, comparison of a
 * string against two pieces, and strict integer parsing.
 */
#include "foundation/GCOptimize.h"

#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace veldrane {

Component* GCOptimize::X_GetComponent(const GameObject* object, const TypeInfo& type) {
    if (!object) Fail("a component was asked of no object");
    return object->GetComponent(type);
}

Component* GCOptimize::X_GetComponent(const Component* component, const TypeInfo& type) {
    // A null component becomes a null object, so both overloads fail with the same message.
    return X_GetComponent(component ? &component->GetGameObject() : nullptr, type);
}

bool GCOptimize::StringCompare(std::string_view source, std::string_view target, int count, std::string_view extra,
                               int extraCount) {
    // Summed in 64 bits so that two large counts cannot overflow.
    if (int64_t{count} + extraCount != std::ssize(source)) return false;
    if (source.empty()) return true;
    // A negative count can pass the length test, as -1 and 5 do for a source of four, and is
    // turned away here.
    return count > 0 && Compare(source, 0, target, count) && Compare(source, count, extra, extraCount);
}

bool GCOptimize::Compare(std::string_view characters, int start, std::string_view target, int length) {
    for (int i = 0; i < length; ++i) {
        if (At(characters, int64_t{start} + i) != At(target, i)) return false;
    }
    return true;
}

int GCOptimize::RequireInt(std::string_view text) {
    const std::optional<int> number = ParseNumber<int>(text);
    if (!number) Fail("\"{}\" is not an integer", text);
    return *number;
}

}  // namespace veldrane
