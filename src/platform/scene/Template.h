// Reads a template: a tree of objects, written as JSON (docs/content.md), that Instantiate copies into the scene.
#pragma once

#include "platform/scene/Asset.h"
#include "platform/scene/GameObject.h"

namespace veldrane {

// Throws, naming the object and the field, for anything malformed, unknown or missing. A root without a "name" gets
// `name`.
AssetRef<GameObject> LoadTemplate(std::string_view name, std::string_view json, const AssetResolver& resolve = {});

}  // namespace veldrane
