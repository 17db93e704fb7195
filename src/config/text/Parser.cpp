/*
 * Splits text into cells at tabs and line ends, in one pass. Parse lets one of two helpers take a
 * cell, then looks at the byte where it stopped to decide what follows.
 */
#include "config/text/Parser.h"

#include "foundation/UTF8.h"
#include "platform/core/Text.h"

namespace veldrane::Orlin::Excel {
namespace {

constexpr char kQuote = '"';

bool IsSeparator(char c) { return c == '\t' || c == '\n' || c == '\r'; }

// Both leave `at` on the byte that ends the cell, or at `end`.
std::string_view TakePlainCell(char*& at, const char* end, TextRule rule) {
    const char* const start = at;
    while (at != end && !IsSeparator(*at) && (*at != '\0' || rule == TextRule::Utf8)) ++at;
    return {start, at};
}

std::string_view TakeQuotedCell(char*& at, const char* end) {
    const char* const openingQuote = at++;
    char* written = at;
    while (true) {
        // An unclosed quote is kept as part of the cell.
        if (at == end) return {openingQuote, written};
        if (*at == kQuote) {
            // Two quotes stand for one; any other ends the cell.
            ++at;
            // Unescaping only shortens the text, so writing never overtakes reading: "a""b" in
            // quotes becomes a"b.
            if (at == end || *at != kQuote) break;
        }
        *written++ = *at++;
    }
    while (at != end && !IsSeparator(*at) && *at != '\0') *written++ = *at++;
    // Text between the closing quote and the next separator still belongs to the cell.
    return {openingQuote + 1, written};
}

}  // namespace

void Parser::Parse(std::span<char> text, TextRule rule) {
    if (rule == TextRule::Utf8) text = text.first(UTF8::GetView({text.data(), text.size()}).size());
    char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const std::string_view cell = *at == kQuote ? TakeQuotedCell(at, end) : TakePlainCell(at, end, rule);
        if (at == end || *at == '\0' || (*at == '\r' && at + 1 == end)) {
            if (!cell.empty()) AppendText(cell);
            break;
        }
        AppendText(cell);
        const char separator = *at++;
        // The check above has ruled out a final '\r', so a next byte exists.
        if (separator == '\r' && *at == '\n') ++at;
        if (separator != '\t') AppendLine();
    }
    AppendLine();
}

std::string Parser::MakeNewline(std::string_view cell) { return ReplaceAll(cell, "\\n", "\n"); }

}  // namespace veldrane::Orlin::Excel
