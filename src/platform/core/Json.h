// JSON trees, with members in document order. A source file that walks one includes <nlohmann/json.hpp> itself.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace veldrane {

using Json = nlohmann::ordered_json;

enum class JsonStyle { Compact, Indented };

// The whole text must be one value; a leading byte-order mark is skipped. Throws a ClientException that says what
// is wrong, also for nesting too deep to walk safely.
Json ParseJson(std::string_view text);

// Never fails: bytes that are not UTF-8 are replaced.
std::string JsonText(const Json& json, JsonStyle style = JsonStyle::Compact);
// The same, except that a string comes without its quotes and escapes.
std::string JsonValueText(const Json& json);

}  // namespace veldrane
