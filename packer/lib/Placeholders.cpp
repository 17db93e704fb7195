/*
 * Replaces placeholders in plain text and throughout JSON trees. FillJson walks the tree and hands
 * each string to FillString, which keeps the type of a lone placeholder and leaves mixed text to
 * FillText. Both find their values through Lookup, so the same rules for defaults hold everywhere.
 */
#include "Placeholders.h"

#include "platform/core/Error.h"

#include <nlohmann/json.hpp>

namespace veldrane::packer {
namespace {

constexpr std::string_view kOpen = "{{";
constexpr std::string_view kClose = "}}";

// `inside` is what stands between the braces.
const Json* Lookup(std::string_view inside, const Json& vars) {
    const size_t bar = inside.find('|');
    const std::string name(inside.substr(0, bar));
    // A value in vars wins over the default. Null tells the caller to use DefaultOf.
    if (vars.contains(name)) return &vars[name];
    if (bar == std::string_view::npos) Fail("no value for the placeholder \"{}\"", name);
    return nullptr;
}

// Call it after Lookup has given null, which proves that there is a bar. Later bars belong to the
// default: "a|b|c" gives "b|c".
std::string_view DefaultOf(std::string_view inside) { return inside.substr(inside.find('|') + 1); }

Json FillString(std::string_view text, const Json& vars) {
    // "{{a}}{{b}}" also begins and ends with braces, but its first closing pair is not at the end,
    // so it is filled as text.
    if (!text.starts_with(kOpen) || text.find(kClose) != text.size() - kClose.size()) return FillText(text, vars);
    const std::string_view inside = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
    if (const Json* value = Lookup(inside, vars)) return *value;
    // "{{n|3}}" gives the number 3, while "red" in "{{n|red}}" is no JSON and stays a string.
    return Json::accept(DefaultOf(inside)) ? Json::parse(DefaultOf(inside)) : Json(DefaultOf(inside));
}

}  // namespace

std::string FillText(std::string_view text, const Json& vars) {
    std::string filled;
    for (size_t open = text.find(kOpen); open != std::string_view::npos; open = text.find(kOpen)) {
        const size_t close = text.find(kClose, open);
        if (close == std::string_view::npos) Fail("a placeholder is not closed");
        const std::string_view inside = text.substr(open + kOpen.size(), close - open - kOpen.size());
        filled += text.substr(0, open);
        if (const Json* value = Lookup(inside, vars)) {
            filled += value->is_string() ? value->get<std::string>() : JsonText(*value);
        } else {
            filled += DefaultOf(inside);
        }
        // The search goes on behind the placeholder, so braces inside a value that was put in are
        // not filled again.
        text.remove_prefix(close + kClose.size());
    }
    return filled.append(text);
}

Json FillJson(const Json& json, const Json& vars) {
    if (json.is_string()) return FillString(json.get_ref<const std::string&>(), vars);
    // Strings must be dealt with before this, since the JSON library counts them as primitive too.
    if (json.is_primitive()) return json;
    Json filled(json.type());
    for (const auto& item : json.items()) {
        (json.is_array() ? filled.emplace_back() : filled[FillText(item.key(), vars)]) = FillJson(item.value(), vars);
    }
    return filled;
}

}  // namespace veldrane::packer
