// The `{{name}}` and `{{name|default}}` placeholders of SVG and JSON sources. `vars` is a JSON object; a placeholder
// with neither a value nor a default throws.
#pragma once

#include "platform/core/Json.h"

namespace veldrane::packer {

std::string FillText(std::string_view text, const Json& vars);

// In every key and string. A string that is a single placeholder takes the value's own type.
Json FillJson(const Json& json, const Json& vars);

}  // namespace veldrane::packer
