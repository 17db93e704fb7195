// The one reader of tab-separated table text (see docs/tables.md). It walks the text once and hands each cell and each
// line end to its subclass.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veldrane::Orlin::Excel {

// How the bytes of a file count as text.
enum class TextRule {
    // For the client: a file that is not UTF-8 is empty.
    Utf8,
    // For Lua: any bytes will do, and a zero byte outside quotes ends the text.
    Bytes,
};

class Parser {
public:
    virtual ~Parser() = default;

    // Quoted cells are unescaped in place, so the text must be the caller's own copy; the cells point into it. Every
    // line is reported, empty ones too, and the last call is always AppendLine.
    void Parse(std::span<char> text, TextRule rule);

    // Turns each backslash that is followed by an 'n' into a line feed.
    static std::string MakeNewline(std::string_view cell);

protected:
    virtual void AppendText(std::string_view cell) = 0;
    virtual void AppendLine() = 0;
};

}  // namespace veldrane::Orlin::Excel
