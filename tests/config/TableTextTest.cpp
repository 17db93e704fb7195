/*
 * Checks how text becomes cells, first in the bare Parser and then in Table. Parsed records the
 * parser's callbacks as a string, so that the order of cells and line ends can be compared at
 * once. The Table tests go on to columns, skipped rows and loads from several files, where a bad
 * index throws but a failed load returns false.
 */
#include "config/text/Parser.h"
#include "config/text/Table.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

#include <gmock/gmock.h>

namespace veldrane::Orlin::Excel {
namespace {

using namespace testing;
using namespace std::string_view_literals;

// Each cell in brackets, and each line end as '/'.
std::string Parsed(std::string_view text, TextRule rule = TextRule::Utf8) {
    struct Tracer final : Parser {
        void AppendText(std::string_view cell) override { trace.append("[").append(cell).append("]"); }
        void AppendLine() override { trace += '/'; }
        std::string trace;
    } tracer;
    // Without a terminator, so that a sanitizer sees any read past the end.
    std::vector<char> copy(text.begin(), text.end());
    tracer.Parse(copy, rule);
    return tracer.trace;
}

TEST(TableText, SplitsCellsRowsAndQuotedText) {
    // An empty cell counts before a line end but not at the end of the text. An opening quote that
    // is never closed stays as a plain character, and the tab after it no longer splits. A bad
    // byte in mid-text drops even the good line before it, while a character cut off at the very
    // end loses only itself.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "/"},
        {"a\t\tb\nc\t\r\nd\re", "[a][][b]/[c][]/[d]/[e]/"},
        {"a\n\n", "[a]/[]//"},
        {"a\t", "[a]/"},
        {"a\r", "[a]/"},
        {"\"x\ty\n\"\tz", "[x\ty\n][z]/"},
        {R"("say ""hi""")", R"([say "hi"]/)"},
        {"\"ab\"c\"d\te", "[abc\"d][e]/"},
        {"\"a\"\"b\tc", "[\"a\"b\tc]/"},
        {"a\t\"", "[a][\"]/"},
        {"\uFEFFa", "[\uFEFFa]/"},
        {"a\nb\xFFz", "/"},
        {"a\xE4\xB8", "[a]/"},
        {"a\0b"sv, "[a\0b]/"sv},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Parsed(text), expected) << text;
    // Under Bytes, 0xFF passes through and a quoted NUL is kept, but a bare NUL ends the text: c
    // and the row d are lost.
    EXPECT_EQ(Parsed("a\xFF\t\"\0\"\tb\0c\nd"sv, TextRule::Bytes), "[a\xFF][\0][b]/"sv);
}

TEST(Table, WithoutADescriptionTheTitleSetsTheColumns) {
    Table table;
    // The title's trailing tab makes a second, unnamed column. The surplus cell is dropped, and
    // the rows without any text are skipped.
    table.LoadBytes("x\t\na\tb\tsurplus\n\n\t\t\nc");
    ASSERT_THAT(table.Lines, SizeIs(2));
    EXPECT_THAT(table.Item(0).Cells, ElementsAre("a", "b"));
    EXPECT_THAT(table.Item(1).Cells, ElementsAre("c", std::nullopt));
    EXPECT_THROW(table.Item(2), ClientException);
    EXPECT_THROW(table.Item(0).Item(2), ClientException);
}

TEST(Table, EveryFileHasATitleAndAMissingOneStopsTheLoad) {
    test::TestContent()
        .Raw("t", R"({"fields": [{"name": "v"}, {"name": "w"}, {"name": "v"}], "files": ["1", "2", "gone", "1"]})")
        .Raw("mb/1", "\na")
        .Raw("mb/2", "title\nb")
        .Raw("bad", "{")
        .Start();
    test::LogCapture log;
    Table table;
    EXPECT_FALSE(table.LoadJson("t", "mb/"));
    // The lines of the files before the missing one stay, and the fourth entry is not reached.
    ASSERT_THAT(table.Lines, SizeIs(2));
    EXPECT_EQ(table.Item(1).Item(0), "b");
    EXPECT_EQ(table.Fields.Item("v")[1].Index, 2);
    EXPECT_THROW(table.Fields.Item("u"), ClientException);

    EXPECT_FALSE(table.LoadJson("gone", "mb/"));
    EXPECT_FALSE(table.LoadJson("bad", "mb/"));
    // Only the malformed description logs an error; the missing files just return false.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("MB: json to object error ")));
}

}  // namespace
}  // namespace veldrane::Orlin::Excel
