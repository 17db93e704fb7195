// The metatable of a type that has no class table. Its objects offer what their nearest registered base offers, and
// then the fields and methods of their description.
#pragma once

namespace veldrane {

class TypeInfo;

// Pushes the type's metatable on the host's current state, making the generic one when it has none yet.
void PushTypeMetatable(const TypeInfo& type);

}  // namespace veldrane
