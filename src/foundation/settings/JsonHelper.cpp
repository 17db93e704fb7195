/*
 * Reads JSON files into a document, with failures logged and answered by null, and lays out JSON
 * text by scanning its characters once.
 */
#include "foundation/settings/JsonHelper.h"

#include <nlohmann/json.hpp>

namespace veldrane {

std::shared_ptr<Json> JsonHelper::Reader(const std::string& file) {
    try {
        return std::make_shared<Json>(ParseJson(Files::Read(file)));
    } catch (const std::exception& exception) {
        LogReaderError(exception);
        return nullptr;
    }
}

void JsonHelper::LogReaderError(const std::exception& exception) {
    FWDebugUtil::LogError("JsonHelper.Reader, err: {0}", ExceptionText(exception));
}

std::string JsonHelper::FormatJson(std::string_view text) {
    std::string out;
    int indent = 0;
    const auto breakLine = [&](int indentChange) {
        indent += indentChange;
        if (indent < 0) Fail("the JSON text closes more brackets than it opens");
        out += '\n';
        for (int i = 0; i < indent; ++i) out += INDENT_STRING;
    };

    bool quoted = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '"' && !escaped) quoted = !quoted;
        // A backslash that is itself escaped does not escape what follows. In \\" the second
        // backslash clears the flag, so the quote ends the string.
        escaped = c == '\\' && !escaped;
        // A closing bracket breaks the line before itself, an opening one after, so {} comes out
        // as two brackets with an indented blank line between them.
        if (!quoted && (c == '}' || c == ']')) breakLine(-1);
        out += c;
        if (quoted) continue;
        if (c == '{' || c == '[') breakLine(1);
        if (c == ',') breakLine(0);
        if (c == ':') out += ' ';
    }
    return out;
}

}  // namespace veldrane
