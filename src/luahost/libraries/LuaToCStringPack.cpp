// `string.pack` and `string.unpack`: numbers and strings in little-endian binary strings.
#include "luahost/LuaRgsHelper.h"
#include "luahost/libraries/LuaToCString.h"

#include <bit>
#include <cstring>

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

constexpr size_t kMaxPackedBytes = 64000;

[[noreturn]] void BadFormat(char item) { throw ScriptError(std::string("bad format char : ") + item); }

// Cuts the bytes to `size`, or pads them with zeros.
void Append(std::string& packed, std::string_view bytes, size_t size) {
    if (size > kMaxPackedBytes - packed.size()) throw ScriptError("pack buffer overflow");
    const size_t end = packed.size() + size;
    packed.append(bytes.substr(0, size)).resize(end);
}

template <class Number>
void PackNumber(std::string& packed, int index) {
    const Number number = Get<Number>(index);
    Append(packed, {reinterpret_cast<const char*>(&number), sizeof number}, sizeof number);
}

std::string_view Take(std::string_view& data, size_t size, const char* error) {
    if (size > data.size()) throw ScriptError(error);
    return std::exchange(data, data.substr(size)).substr(0, size);
}

template <class Number>
void UnpackNumber(std::string_view& data) {
    Number number;
    const std::string_view bytes = Take(data, sizeof number, "unpack load overflow");
    std::memcpy(&number, bytes.data(), bytes.size());
    Put(number);
}

struct NumberFormat {
    char item;
    // Null for the reals, which can only be read.
    void (*pack)(std::string& packed, int index);
    void (*unpack)(std::string_view& data);
};

template <class Number>
constexpr NumberFormat Row(char item) {
    return {item, std::integral<Number> ? PackNumber<Number> : nullptr, UnpackNumber<Number>};
}

constexpr NumberFormat kNumberFormats[] = {
    Row<uint8_t>('B'), Row<uint16_t>('H'), Row<uint32_t>('I'), Row<uint64_t>('L'), Row<int8_t>('b'),
    Row<int16_t>('h'), Row<int32_t>('i'),  Row<int64_t>('l'),  Row<double>('d'),   Row<float>('f'),
};

const NumberFormat& NumberFormatOf(char item) {
    const auto* found = std::ranges::find(kNumberFormats, item, &NumberFormat::item);
    if (found == std::end(kNumberFormats)) BadFormat(item);
    return *found;
}

char TakeItem(std::string_view& format) { return std::exchange(format, format.substr(1)).front(); }

}  // namespace

int LuaToCString::Pack(lua_State* L) {
    if (!lua_isstring(L, 1)) return 0;
    std::string packed;
    int index = 1;
    for (auto format = Get<std::string_view>(1); !format.empty();) {
        const char item = TakeItem(format);
        ++index;
        if (item == 'c') {
            Append(packed, Get<std::string_view>(index), TakeCount(format));
        } else if (item == 'z') {
            const auto text = Get<std::string_view>(index);
            Append(packed, text, text.size() + 1);
        } else if (const auto pack = NumberFormatOf(item).pack) {
            pack(packed, index);
        } else {
            BadFormat(item);
        }
    }
    return Put(packed);
}

int LuaToCString::Unpack(lua_State* L) {
    if (!lua_isstring(L, 1) || !lua_isstring(L, 2)) return 0;
    auto data = Get<std::string_view>(2);
    int results = 0;
    for (auto format = Get<std::string_view>(1); !format.empty(); ++results) {
        ReserveStack(L, 1);
        const char item = TakeItem(format);
        if (item == 'c') {
            Put(Take(data, TakeCount(format), "unpack push_string overflow"));
        } else if (item == 'z') {
            Put(Take(data, data.find('\0'), "bad null ending string"));
            data.remove_prefix(1);
        } else {
            NumberFormatOf(item).unpack(data);
        }
    }
    return results;
}

}  // namespace veldrane
