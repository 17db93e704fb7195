#include "luahost/libraries/LuaToCString.h"

#include "luahost/LuaRgsHelper.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

#include <fmt/format.h>

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

// ---- Bytes. A value that is neither a string nor a number counts as an empty string.

constexpr int kMaxPieces = 10;

int SplitN(lua_State*) {
    auto rest = Get<std::string_view>(1);
    const auto separators = Get<std::string_view>(2);
    if (rest.empty()) return 0;
    if (separators.empty()) return Put(rest);
    const int wanted = Get<int>(3) > 0 ? Get<int>(3) : kMaxPieces;
    if (wanted > kMaxPieces) throw ScriptError("bad splitn count, must less than 10");

    int pieces = 1;
    for (size_t end; pieces < wanted && (end = rest.find_first_of(separators)) != rest.npos; ++pieces) {
        Put(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    Put(rest);
    return pieces;
}

std::optional<std::string_view> FileName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    return path.substr(path.find_last_of("/\\") + 1);
}

bool HeadOf(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool TailOf(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

bool Bit(std::string_view bytes, int bit) {
    return bit >= 0 && bit / 8 < std::ssize(bytes) && (static_cast<uint8_t>(bytes[bit / 8]) >> (bit % 8) & 1);
}

void RequireBuffer() {
    if (!IsTable(1)) throw ScriptError("bad table");
}

// Its own upvalue is `tostring`.
int BufferAppend(lua_State* L) {
    RequireBuffer();
    const int last = lua_gettop(L);
    int key = static_cast<int>(lua_objlen(L, 1));
    for (int index = 2; index <= last; ++index) {
        lua_pushvalue(L, index);
        if (!lua_isstring(L, index)) {
            lua_pushvalue(L, lua_upvalueindex(2));
            lua_insert(L, -2);
            if (lua_pcall(L, 1, 1, 0) != 0) throw ScriptError(PopErrorText(L));
        }
        lua_rawseti(L, 1, ++key);
    }
    return 0;
}

int BufferConcat(lua_State* L) {
    RequireBuffer();
    fmt::basic_memory_buffer<char, 4000> joined;
    const int count = static_cast<int>(lua_objlen(L, 1));
    for (int key = 1; key <= count; ++key) {
        lua_rawgeti(L, 1, key);
        const std::optional<std::string_view> piece = ToText(L, -1);
        if (!piece) throw ScriptError("bad table");
        joined.append(*piece);
        lua_pop(L, 1);
    }
    return Put(std::string_view(joined.data(), joined.size()));
}

// ---- Text.

int Replace(lua_State*) {
    const std::array texts{ArgumentText(1), ArgumentText(2), ArgumentText(3)};
    return Put(ReplaceAll(ToValidUtf8(texts[0]), ToValidUtf8(texts[1]), ToValidUtf8(texts[2])));
}

int CSFormat(lua_State* L) {
    const std::string format = ArgumentText(1);
    std::vector<FormatArg> values;
    for (int index = 2; index <= lua_gettop(L); ++index) values.emplace_back(ArgumentText(index));
    return Put(values.empty() ? format : FormatList(format, values));
}

int Substring(lua_State*) {
    const std::u16string text = ToUtf16(RequireString(1));
    const int64_t start = Get<int>(2);
    const int64_t length = lua_isnoneornil(State(), 3) ? std::ssize(text) - start : Get<int>(3);
    if (start < 0 || length < 0 || start + length > std::ssize(text)) {
        Fail("the range {}+{} lies outside a text of length {}", start, length, text.size());
    }
    return Put(ToUtf8(std::u16string_view(text).substr(start, length)));
}

int TrimText(lua_State* L) {
    const std::string_view text = RequireString(1);
    const std::u16string set = lua_type(L, 2) == LUA_TSTRING ? ToUtf16(Get<std::string_view>(2)) : u" ";
    if (set.empty()) return Put(TrimWhiteSpace(text));
    std::u16string units = ToUtf16(text);
    units.erase(units.find_last_not_of(set) + 1);
    units.erase(0, units.find_first_not_of(set));
    return Put(ToUtf8(units));
}

int Length(lua_State*) { return Put(static_cast<int>(Utf16Length(RequireString(1)))); }

int ToByteArray(lua_State*) { return Put(std::make_shared<ByteArray>(ToValidUtf8(RequireString(1)))); }

std::string ByteArrayToString(const ByteArray& array) { return ToValidUtf8(array.bytes); }

int ByteArrayToTable(lua_State*) {
    if (!MatchTypes<ByteArray>(1)) return 0;
    const auto array = Get<ByteArray>(1);
    return Put(
        LuaRgsTableX::Create(std::span(reinterpret_cast<const uint8_t*>(array->bytes.data()), array->bytes.size())));
}

}  // namespace

void LuaToCString::Register(lua_State* L) {
    static constexpr LuaBinding kFunctions[] = {
        {"splitn", SplitN},
        {"filename", Bound<FileName>},
        {"head_of", Bound<HeadOf>},
        {"tail_of", Bound<TailOf>},
        {"bit", Bound<Bit>},
        {"pack", Pack},
        {"unpack", Unpack},
        {"merge", Merge},
        {"buffer_concat", BufferConcat},
        {"replace", Replace},
        {"CSFormat", CSFormat},
        {"Substring", Substring},
        {"Trim", TrimText},
        {"Length", Length},
        {"ToByteArray", ToByteArray},
        {"ByteArrayToString", Bound<ByteArrayToString>},
        {"ByteArrayToTable", ByteArrayToTable},
    };
    const RgsModule scope = RgsM("string");
    Bind(kFunctions);

    RawGetField(L, LUA_GLOBALSINDEX, "tostring");
    SafeCall::Push("buffer_append", BufferAppend, 1);
    RawSetField(L, -2, "buffer_append");
}

size_t LuaToCString::TakeCount(std::string_view& text) {
    size_t count = 0;
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
        count = std::min<size_t>(count * 10 + static_cast<size_t>(text.front() - '0'), kMaxCount);
    }
    return count;
}

}  // namespace veldrane
