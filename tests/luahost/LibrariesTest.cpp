/*
 * Evaluates short Lua snippets in a test host and compares the text of their results, first for
 * the added string functions and then for a parser of C-like defines and enums. The string tests
 * share a fixture that gives each test its own host, with one helper for exact results and one for
 * trapped errors. The parser tests hand over source text directly, then read the values back from
 * a Lua table or check both the exception and the logged error.
 */
#include "luahost/libraries/LuaRgsXCode.h"
#include "luahost/libraries/LuaToCString.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"

namespace veldrane {
namespace {

using namespace testing;
using Cases = std::initializer_list<std::pair<const char*, const char*>>;

class StringLibrary : public Test {
protected:
    // All results of a snippet come back as one text, joined by ", ", with nil spelled out and a
    // failure turned into "error: " and its message. One case can therefore check several calls,
    // and a lost or extra result fails it too.
    void Expect(Cases cases) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(lua.Eval(source), expected) << source;
    }
    // Each fails in the trampoline with a text that ends so.
    void ExpectTrapped(Cases cases) {
        // Only the start and the end are compared, so what stands between them may change freely.
        // An empty end accepts whatever trapped error occurs.
        for (const auto& [source, end] : cases) {
            EXPECT_THAT(lua.Eval(source), AllOf(StartsWith("error: [SafeCall]"), EndsWith(end))) << source;
        }
    }

    test::LuaHost lua{{LuaToCString::Register}};
};

TEST_F(StringLibrary, ByteHelpersSplitNameAndTestTheirText) {
    // Each character of the separator text splits by itself, and empty pieces are kept: ",a;;b,"
    // gives five pieces, three of them empty. Twenty commas would make 21 pieces but stop at 10,
    // and asking for 11 is refused. Bits count from the lowest bit of the first byte, so bit 15 is
    // the top bit of the second; an index outside the text answers false.
    Expect({
        {"(',a;;b,'):splitn(',;')", ", a, , b, "},
        {"('a,b,c,d'):splitn(',', 2)", "a, b,c,d"},
        {"select('#', (''):splitn(',')), ('a,b'):splitn(''), select('#', (','):rep(20):splitn(','))", "0, a,b, 10"},
        {"('a'):splitn(',', 11)", "error: bad splitn count, must less than 10"},
        {R"(('a/b\\c'):filename(), ('a/'):filename(), ('a'):filename(), (''):filename())", "c, , a, nil"},
        {"('abc'):head_of('ab'), ('abc'):tail_of('ab'), (''):head_of(), ('a'):tail_of('aa')",
         "true, false, true, false"},
        {R"(('\1\128'):bit(0), ('\1\128'):bit(15), ('\1'):bit(1), ('\255'):bit(8), ('\255'):bit(-1))",
         "true, true, false, false, false"},
    });
}

TEST_F(StringLibrary, PackAndUnpack) {
    // Numbers are cut to their field and stored low byte first: 256 becomes 0 in a B, and -2 in an
    // h becomes 254, 255. A c3 fills 'a' up with zeros while c2 cuts 'abc' to 'ab', and z writes 7
    // as the text "7" with a closing zero. The pack buffer holds exactly 64000 bytes, so a single
    // B after c64000 overflows.
    Expect({
        {"string.pack('BBBhc3z', 255, 256, -1, -2, 'a', 7):byte(1, -1)", "255, 0, 255, 254, 255, 97, 0, 0, 55, 0"},
        {"string.unpack('HIilLc2z', string.pack('HIilLc2z', 65537, -1, -5, -1, '77', 'abc', 'end'))",
         "1, 4294967295, -5, 18446744073709551615, 77, ab, end"},
        {R"(string.unpack('fd', '\0\0\192\63\0\0\0\0\0\0\4\64'))", "1.5, 2.5"},
        {"select('#', string.unpack(('B'):rep(500), ('x'):rep(500))), #string.pack('c64000')", "500, 64000"},
        {"string.pack('d', 1)", "error: bad format char : d"},
        {"string.pack('c64000B')", "error: pack buffer overflow"},
        {"string.pack('c99999999999999999999999')", "error: pack buffer overflow"},
        {"string.unpack('I', 'abc')", "error: unpack load overflow"},
        {"string.unpack('c4', 'abc')", "error: unpack push_string overflow"},
        {"string.unpack('z', 'abc')", "error: bad null ending string"},
    });
}

TEST_F(StringLibrary, MergeFillsNumberedPlacesAndTrapsBadFormats) {
    // Doubled braces stand for one brace, so "{{{1}}}" gives "{2}". A place without an argument is
    // left blank, but in the table form {5:D2} gives "00". The long case adds 100 padded digits to
    // 9000 characters.
    Expect({
        {"('{{{1}}} {0}{9}{9:D3}'):merge('a', 2)", "{2} a"},
        {"('{0:D3} {1:d3} {2:D} {3:X} {4:x4}'):merge(7, -7, -2147483648, -1, 171)",
         "007 -007 -2147483648 FFFFFFFF 00ab"},
        {"('{0}{1}|{5:D2}|{99999999999999}'):merge({'a', true})", "a|00|"},
        {"#('{0}{0:D100}'):merge(('x'):rep(9000))", "9100"},
    });
    // The number in the message is the position of the offending brace, counted from 1: the brace
    // in 'ab{}' is the third character, hence 3.
    ExpectTrapped({
        {"('a}b'):merge()", "string.merge error 2 : bad escape }"},
        {"('ab{}'):merge()", "3 : bad arg index"},
        {"('{1a}'):merge()", "1 : bad digit char"},
        {"('{0:S}'):merge()", "1 : bad arg format"},
        {"('{0:D2a}'):merge()", "1 : bad digit char of size"},
        {"('{0:'):merge()", "1 : not match }"},
    });
}

TEST_F(StringLibrary, BuffersJoinTheirPiecesAndRefuseWhatIsNoTable) {
    // The pieces are a Lua global because the snippets below run as separate scripts. Level 0
    // keeps error() from putting a position before its text, so the message is exactly "no".
    lua.Run(R"(pieces = {"a"} string.buffer_append(pieces, 1, true, nil, "\0")
               rude = setmetatable({}, {__tostring = function() error("no", 0) end}))");
    Expect({
        {R"(string.buffer_concat(pieces) == 'a1truenil\0', string.buffer_concat({}))", "true, "},
        {"string.buffer_append({}, rude)", "error: no"},
        {"string.buffer_append(1)", "error: bad table"},
        {"string.buffer_concat({{}})", "error: bad table"},
        {"string.buffer_concat('text')", "error: bad table"},
    });
}

TEST_F(StringLibrary, TextFunctionsWorkInCharactersNotBytes) {
    // Lengths and positions count UTF-16 units: é is one and the emoji two, which makes 3.
    // Substring(0, 2) cuts the emoji in half, and the lone half comes back as U+FFFD. Trim()
    // strips spaces alone and so keeps the tab, while Trim('') strips tabs, line ends and the wide
    // space as well.
    Expect({
        {"string.replace('aaa', 'aa', true), string.CSFormat('{0,-4}|{1,4:N2}', 'a', 0.5), string.CSFormat('{')",
         "Truea, a   | 0.5, {"},
        {"('é😀'):Length(), ('é😀x'):Substring(3), ('é😀x'):Substring(0, 2)", "3, x, é\uFFFD"},
        {R"((' \ta '):Trim(), ('\t　a\n'):Trim(''), ('éaé'):Trim('é'), ('  '):Trim())", "\ta, a, a, "},
        {"string.ByteArrayToString(('é'):ToByteArray()), unpack(string.ByteArrayToTable(('é'):ToByteArray()))",
         "é, 195, 169"},
        {"string.ByteArrayToTable('text')", ""},
        {"(string.replace('a', nil, 'b'))", "error: bad argument #2 to 'replace' (string expected, got nil)"},
    });
    // Positions start at 0, so Substring(1, 2) would need three characters where there are two.
    ExpectTrapped({{"('a'):replace('', 'b')", ""},
                   {"('{1}'):CSFormat(1)", ""},
                   {"('ab'):Substring(1, 2)", ""},
                   {"('ab'):Substring(3)", ""},
                   {"string.Length()", ""}});
}

TEST(XCode, FillsATable) {
    const test::LuaHost lua;
    GameMod::LuaRgsXCode parser;
    // A later define may use an earlier name: B is 1 + 2. Members without a value go on from the
    // one before, so Z is 6, and Q starts again at 0. The 34 expected for P equals 31 + 1 + 2. D
    // does not fit a signed 32-bit int and reads back as -1.
    parser.Parse(R"(/* block */ #define A (1) // line
                    #define B A + 2L
                    #define C -A
                    enum Colour { X, Y = 5, Z, P = 0x1f | 1 << 2, };
                    enumerate { Q };
                    #define D 4294967295)");
    const LuaRgsTableX table;
    parser.Register(table);
    EXPECT_THAT((table.ToDictionary<std::string, int>()),
                UnorderedElementsAre(Pair("A", 1), Pair("B", 3), Pair("C", -1), Pair("X", 0), Pair("Y", 5),
                                     Pair("Z", 6), Pair("P", 34), Pair("Q", 0), Pair("D", -1)));
}

TEST(XCode, LogsAndThrowsItsErrors) {
    test::LogCapture log;
    // Defines and enum members share one set of names, which is why an A in both is a duplicate.
    const Cases cases = {
        {"# define A 1", "bad format."},          {"/* open *", "unknown comment format."},
        {"#define 1", "missing token."},          {"enum { A }", "missing token."},
        {"#define A", "bad value token."},        {"enum { A = 1", "bad value token."},
        {"#define A 1 enum { A };", "dup name."}, {"enum { A B };", "bad enum"},
        {"enum { 1 };", "bad enum value name."},  {"#define A 1;", "bad token."},
        {"#define A 10UL", "bad token."},         {"#define A 2 /", "bad token."},
    };
    for (const auto& [text, error] : cases) {
        // A new parser for each case keeps the many definitions of A from clashing with one
        // another.
        EXPECT_THAT([&] { GameMod::LuaRgsXCode().Parse(text); }, ThrowsMessage<ClientException>(StrEq(error))) << text;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(error)) << text;
    }
    // An unknown name in a value throws as well, but leaves nothing in the log.
    EXPECT_THROW(GameMod::LuaRgsXCode().Parse("#define A B"), ClientException);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace veldrane
