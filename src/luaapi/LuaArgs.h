// How every function of the scripts' libraries reads its self and its arguments, on top of the host's converters
// (luahost/LuaRgsHelper.h, which the header brings in). In short:
//
//   - Only a function with a usage text counts its arguments: `luaL_argcheck(L, 3, "Usage: SetScript(...)")`.
//     The others read an absent argument as nil.
//   - `Get<float>`, `Get<int>` (truncated toward zero, NaN 0), `Get<bool>` (Lua truth), `Get<std::string>`.
//   - An optional argument is used only when its type test passes: `Optional<float>(4, z)`.
//   - "Fails in the trap": throw a ClientException (`Fail`), which reaches the script after
//     "[SafeCall] : exception \n". A message that the script must see as it stands is a ScriptError
//     (`InvalidArguments`, `InvalidSelf`).
#pragma once

#include "luahost/LuaRgsHelper.h"

namespace veldrane::LuaRgsHelper {

// Argument 1 as a scene object (a component stands for its object); a dead or foreign value fails in the trap.
GameObject& SelfObject();
Transform& SelfTransform();

// The value at `index` when its type test passes, else the default.
template <class T>
T Optional(int index, T otherwise) {
    return IsType<T>(index) ? T(Get<T>(index)) : otherwise;
}

// The child selector that several getters take after self. A number is a direct child's index (at or above the count
// selects nothing, a negative one fails in the trap), a string is a path below the object (one that finds nothing
// selects nothing), and any other value, or none, selects the object itself. Empty when nothing was selected, in
// which case the getter's result is nil; a null object with a selector fails in the trap.
std::optional<GameObject*> SelectChild(GameObject* object, int index);

}  // namespace veldrane::LuaRgsHelper
