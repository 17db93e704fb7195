// `string.merge`: fills placeholders such as {0}, {1:D3} and {2:X} with arguments, or with the elements of a table.
#include "luahost/LuaRgsHelper.h"
#include "luahost/libraries/LuaToCString.h"

#include <fmt/format.h>

namespace veldrane {

using namespace LuaRgsHelper;

// One merge. Results of up to a page are built without an allocation.
class LuaToCString::StringMergeHelper {
public:
    StringMergeHelper(lua_State* L, std::string_view format)
        : L(L), mFormat(format), mRest(format), mArguments(lua_gettop(L)), mTableMode(mArguments == 2 && IsTable(2)) {}

    int Build() {
        while (!mRest.empty()) {
            const char next = Take();
            if (next != '{' && next != '}') {
                mOutput.push_back(next);
            } else if (mRest.starts_with(next)) {
                mOutput.push_back(Take());
            } else if (next == '{') {
                MergePlaceholder();
            } else {
                FailAt(Position(), "bad escape }");
            }
        }
        return Put(std::string_view(mOutput.data(), mOutput.size()));
    }

private:
    enum class MergeArg : uint8_t { S, D, X, x };
    static constexpr size_t pageSize = 4000;
    static constexpr size_t kMaxWidth = 64000;

    [[noreturn]] static void FailAt(size_t position, std::string_view reason) {
        Fail("string.merge error {} : {}", position, reason);
    }
    size_t Position() const { return mFormat.size() - mRest.size(); }
    char Take() { return std::exchange(mRest, mRest.substr(1)).front(); }

    void MergePlaceholder() {
        const size_t start = Position();
        const auto takeInside = [&] {
            if (mRest.empty()) FailAt(start, "not match }");
            return Take();
        };

        const size_t index = TakeCount(mRest);
        const bool hasIndex = Position() > start;
        const char afterIndex = takeInside();
        if (afterIndex != ':' && afterIndex != '}') FailAt(start, "bad digit char");
        if (!hasIndex) FailAt(start, "bad arg index");
        if (afterIndex == '}') return AppendValue(index, MergeArg::S, 0);

        const MergeArg kind = KindOf(takeInside(), start);
        const size_t width = std::min(TakeCount(mRest), kMaxWidth);
        if (takeInside() != '}') FailAt(start, "bad digit char of size");
        AppendValue(index, kind, width);
    }

    static MergeArg KindOf(char letter, size_t position) {
        switch (letter) {
            case 'D':
            case 'd': return MergeArg::D;
            case 'X': return MergeArg::X;
            case 'x': return MergeArg::x;
            default: FailAt(position, "bad arg format");
        }
    }

    // A missing element of a table still writes a number, while a missing argument writes nothing.
    void AppendValue(size_t index, MergeArg kind, size_t width) {
        const int key = static_cast<int>(index) + 1;
        if (mTableMode) {
            lua_rawgeti(L, 2, key);
            AppendArg(-1, kind, width);
            lua_pop(L, 1);
        } else if (key < mArguments) {
            AppendArg(key + 1, kind, width);
        }
    }

    void AppendArg(int index, MergeArg kind, size_t width) {
        const auto out = std::back_inserter(mOutput);
        switch (kind) {
            case MergeArg::S: mOutput.append(Get<std::string_view>(index)); break;
            // The sign does not count towards the width.
            case MergeArg::D: fmt::format_to(out, "{:0{}}", Get<int>(index), width + (Get<int>(index) < 0)); break;
            case MergeArg::X: fmt::format_to(out, "{:0{}X}", Get<uint32_t>(index), width); break;
            case MergeArg::x: fmt::format_to(out, "{:0{}x}", Get<uint32_t>(index), width); break;
        }
    }

    lua_State* const L;
    const std::string_view mFormat;
    std::string_view mRest;
    const int mArguments;
    const bool mTableMode;
    fmt::basic_memory_buffer<char, pageSize> mOutput;
};

int LuaToCString::Merge(lua_State* L) {
    if (!IsArg(1)) return 0;
    const auto format = Get<std::string_view>(1);
    if (format.find_first_of("{}") != format.npos) return StringMergeHelper(L, format).Build();
    lua_settop(L, 1);
    return 1;
}

}  // namespace veldrane
