#include "platform/core/Json.h"

#include "platform/core/Error.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

constexpr int kMaxDepth = 200;
constexpr int kIndent = 4;

// Copying and writing a tree recurse, so its depth is bounded before it is built.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') Fail("bad JSON: a zero byte at {}", i);
        if (c == '"') inString = !inString;
        if (inString) {
            if (c == '\\') ++i;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if ((c == '[' || c == '{') && ++depth > kMaxDepth) {
            Fail("bad JSON: nested more than {} deep", kMaxDepth);
        }
    }
}

}  // namespace

Json ParseJson(std::string_view text) {
    CheckDepth(text);
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        const std::string_view what = error.what();
        Fail("bad JSON: {}", what.substr(what.find(' ') + 1));
    }
}

std::string JsonText(const Json& json, JsonStyle style) {
    return json.dump(style == JsonStyle::Indented ? kIndent : -1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonValueText(const Json& json) { return json.is_string() ? json.get<std::string>() : JsonText(json); }

}  // namespace veldrane
