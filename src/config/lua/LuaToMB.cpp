// The module "Varnok.MB" and its metatables: everything that reads a table's Lua objects.
#include "config/lua/LuaToMB.h"

#include "config/MBLoadAssistor.h"
#include "config/lua/PackedData.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Format.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;
using namespace packed;

// A script adds a column of its own by storing a function in the columns table under a number, and that number under
// the column's name. Above the first mark the function is the value; above the second it is called with the line.
constexpr int kFunctionColumns = 10000;
constexpr int kComputedColumns = 11000;
constexpr int kShownElements = 10;
// Positions count from 0, so -1 cannot be one. As the last position of a fresh iteration it also
// makes the next position 0.
constexpr int kNowhere = -1;

// ---- Checked views of the userdata

// Empty for anything but a full userdata.
std::string_view BytesAt(lua_State* L, int index) {
    // A light userdata passes the lua_isuserdata test of the callers but has no block of its own.
    // It comes out empty here, so their size checks turn it down.
    if (lua_type(L, index) != LUA_TUSERDATA) return {};
    return {static_cast<const char*>(lua_touserdata(L, index)), lua_objlen(L, index)};
}

// A view into a userdata's bytes that neither owns nor checks them. Whoever makes one compares
// kind and count with the block's size, and the userdata must stay reachable for Lua while the
// view is in use.
struct Numbers {
    double At(int position) const {
        const char* const at = bytes + WidthOf(type) * position;
        switch (type) {
            case DataType::Int1: return Read<int8_t>(at);
            case DataType::Int2: return Read<int16_t>(at);
            case DataType::Int4: return Read<int32_t>(at);
            default: return Read<float>(at);
        }
    }

    // The position of an integer among ascending ones. Those of one and two bytes count as unsigned here.
    int Find(int wanted) const {
        // With a count of 0 the range starts out empty. Among 2, 5 and 9 a search for 9 looks at
        // position 1, moves low to 2 and finds it there. Of a repeated integer it may give any
        // position, not just the first.
        for (int low = 0, high = count - 1; low <= high;) {
            const int middle = low + (high - low) / 2;
            const int32_t value = Unsigned(middle);
            if (value == wanted) return middle;
            if (value < wanted) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return kNowhere;
    }

    // Line numbers from 128 to 255 are packed into one byte, where At would read 200 as -56. The
    // search needs the unsigned reading for the order to stay ascending.
    int32_t Unsigned(int position) const {
        const char* const at = bytes + WidthOf(type) * position;
        return type == DataType::Int1   ? Read<uint8_t>(at)
               : type == DataType::Int2 ? Read<uint16_t>(at)
                                        : Read<int32_t>(at);
    }

    const char* bytes = nullptr;
    DataType type = DataType::None;
    int count = 0;
};

struct Column {
    bool IsFull() const { return lines.type == DataType::None; }
    int PositionOf(int line) const {
        // A sparse column searches its line list, and the position found there is also that of the
        // value. A full one lists no lines: the line is the position.
        if (!IsFull()) return lines.Find(line);
        return line >= 0 && line < values.count ? line : kNowhere;
    }

    Numbers lines;
    Numbers values;
};

Column ColumnAt(lua_State* L, int index) {
    if (!lua_isuserdata(L, index)) throw ScriptError("bad MBColumn pointer");
    const std::string_view bytes = BytesAt(L, index);
    const MBColumn header = bytes.size() >= sizeof(MBColumn) ? Read<MBColumn>(bytes) : MBColumn();
    const bool knownKinds = (header.index == DataType::None || IsInteger(header.index)) &&
                            (IsNumber(header.value) || IsLuaValue(header.value));
    // The count's sign is tested before Size() multiplies it as an unsigned number. For three
    // one-byte lines with two-byte values, the lines end at byte 11, the values start at 12 and
    // the block needs at least 18 bytes.
    if (!knownKinds || header.count < 0 || header.Size() > bytes.size()) throw ScriptError("bad MBColumn size");
    return {{bytes.data() + sizeof header, header.index, header.count},
            {bytes.data() + header.ValuesOffset(), header.value, header.count}};
}

// The values of an id column or of a multi-array's header.
Numbers IntegersAt(lua_State* L, int index) {
    const Column column = ColumnAt(L, index);
    if (!column.IsFull() || !IsInteger(column.values.type)) throw ScriptError("bad MBColumn format");
    return column.values;
}

// Gives the line's number and pushes its columns table.
int OpenLine(lua_State* L, int index) {
    if (!lua_isuserdata(L, index)) throw ScriptError("bad MBLuaLine self pointer");
    const std::string_view bytes = BytesAt(L, index);
    if (bytes.size() != sizeof(MBLuaLine)) throw ScriptError("bad MBLuaLine size");
    const auto line = Read<MBLuaLine>(bytes);
    if (line.udata != kMarker) throw ScriptError("bad MBLuaLine self pointer");
    if (line.index < 0) throw ScriptError(Format("bad MBLuaLine index : {0}", line.index));
    // After success the metatable stays on the stack top, and callers count on that: Index finds
    // it in slot 3, and CopyLine hands it on to the other line.
    if (!lua_getmetatable(L, index)) throw ScriptError("bad MBLuaLine metatable");
    return line.index;
}

// The header of the first argument, which must have that metatable.
template <class Header>
Header SelfHeader(lua_State* L, int metatable, std::string_view kind) {
    if (!lua_isuserdata(L, 1)) throw ScriptError(Format("bad {0} self pointer", kind));
    if (!lua_getmetatable(L, 1)) throw ScriptError(Format("bad {0} metatable", kind));
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
    // Arrays and multi-arrays start with the same marker and have headers of equal size, so the
    // identity of the metatable is what tells them apart.
    if (!lua_rawequal(L, -1, -2)) throw ScriptError(Format("bad {0} metatable pointer", kind));
    lua_pop(L, 2);
    const std::string_view bytes = BytesAt(L, 1);
    if (bytes.size() < sizeof(Header) || Read<Header>(bytes).udata != kMarker) {
        throw ScriptError(Format("bad {0} self pointer", kind));
    }
    return Read<Header>(bytes);
}

// ---- Reading a cell. Each function gives how many values it left on the stack top.

int PushFromEnvironment(lua_State* L, int userdata, int position) {
    lua_getfenv(L, userdata);
    // Environment tables count from 1, positions from 0. For a sparse column the table holds the
    // values, for an id column the line objects.
    lua_rawgeti(L, -1, position + 1);
    lua_remove(L, -2);
    return 1;
}

int PushPackedCell(lua_State* L, int columnAt, int line) {
    const Column column = ColumnAt(L, columnAt);
    const int position = column.PositionOf(line);
    if (position == kNowhere) {
        PushDefault(L, column.values.type);
        return 1;
    }
    if (IsLuaValue(column.values.type)) return PushFromEnvironment(L, columnAt, position);
    return Put(column.values.At(position));
}

int PushScriptedCell(lua_State* L, int columnsAt, int number) {
    // An ignored field is stored as the number 0 and ends here, so it gives no value.
    if (number <= kFunctionColumns) return 0;
    lua_rawgeti(L, columnsAt, number);
    if (!lua_isfunction(L, -1)) return 0;
    if (number <= kComputedColumns) return 1;
    lua_pushvalue(L, 1);
    // The protected call keeps an error in the script from jumping across C++ frames; it goes on
    // as a ScriptError instead.
    if (lua_pcall(L, 1, 1, 0) != 0) throw ScriptError(PopErrorText(L));
    return 1;
}

// The column is on the stack top. Without the columns table there are no scripted columns.
int PushCell(lua_State* L, int line, std::optional<int> columnsAt) {
    const int columnAt = lua_gettop(L);
    // What the builder stored decides the way: a userdata is a packed column, a number an ignored
    // or scripted one, and a table has one value per line, as full columns of strings or arrays
    // and the multi-arrays do. A name that the columns table lacks arrives as nil and gives
    // nothing.
    switch (lua_type(L, columnAt)) {
        case LUA_TUSERDATA: return PushPackedCell(L, columnAt, line);
        case LUA_TNUMBER: return columnsAt ? PushScriptedCell(L, *columnsAt, Get<int>(columnAt)) : 0;
        case LUA_TTABLE:
            // The sum is made in double, since GetCell takes the line from a script and INT_MAX +
            // 1 would overflow an int.
            lua_pushnumber(L, line + 1.0);
            lua_rawget(L, columnAt);
            return 1;
        default: return 0;
    }
}

// ---- Varnok.MB

// Shared, since a finaliser that runs during a load may call Clear. Never destroyed at exit: it holds Lua references.
std::shared_ptr<LuaToMB::Context>& LoadContext() {
    static auto* const mContext = new std::shared_ptr<LuaToMB::Context>;
    return *mContext;
}

int Load(lua_State* L) {
    if (!LoadContext()) LoadContext() = std::make_shared<LuaToMB::Context>();
    // This copy keeps the context alive until the load returns, even if Clear drops the static one
    // meanwhile.
    const std::shared_ptr<LuaToMB::Context> context = LoadContext();
    return context->Load(L, Get<std::string_view>(1)) ? LuaToMB::kResultCount : 0;
}

int LoadData(lua_State* L) {
    const bool built = LuaToMB::Context().LoadData(L, Get<std::string_view>(1), Get<std::string_view>(2));
    return built ? LuaToMB::kResultCount : 0;
}

int Clear(lua_State*) {
    LoadContext().reset();
    return 0;
}

int Index(lua_State* L) {
    constexpr int kColumnsAt = 3;
    // With exactly two slots in use, the columns table that OpenLine pushes lands in slot 3, where
    // kColumnsAt expects it.
    lua_settop(L, 2);
    const int line = OpenLine(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, kColumnsAt);
    return PushCell(L, line, kColumnsAt);
}

int GetCell(lua_State* L) {
    lua_settop(L, 2);
    return PushCell(L, Get<int>(1), std::nullopt);
}

int CopyLine(lua_State* L) {
    lua_settop(L, 2);
    // Both arguments are checked before anything is written. The second call leaves its columns
    // table on top, and lua_setmetatable gives that to the first line, so both then show the same
    // line of the same table.
    OpenLine(L, 1);
    const int line = OpenLine(L, 2);
    Write(static_cast<char*>(lua_touserdata(L, 1)), MBLuaLine{.index = line});
    lua_setmetatable(L, 1);
    return 0;
}

constexpr LuaBinding kModule[] = {
    {"Load", Load},         {"LoadData", LoadData}, {"LoadCheck", Bound<&Orlin::MBLoadAssistor::LoadCheck>},
    {"Clear", Clear},       {"Index", Index},       {"GetCell", GetCell},
    {"CopyLine", CopyLine},
};

// ---- Varnok.MB.IdColumn

int IdIndex(lua_State* L) {
    const Numbers ids = IntegersAt(L, 1);
    const int id = Get<int>(2);
    // Ids of 0 and below are not looked up. With ids 3, 7 and 12, id 7 is at position 1 and gives
    // the second line object.
    const int position = id > 0 ? ids.Find(id) : kNowhere;
    return position == kNowhere ? 0 : PushFromEnvironment(L, 1, position);
}

int IdLength(lua_State* L) { return Put(IntegersAt(L, 1).count); }
int IdText(lua_State*) { return Put(std::string_view("IdColumn")); }

// Each iteration remembers the position that it gave last. Looking the id up again would never get past a repeated id
// or an id of 0.
int IdNext(lua_State* L) {
    constexpr int kLastPositionAt = lua_upvalueindex(2);
    const Numbers ids = IntegersAt(L, 1);
    const int id = Get<int>(2);
    int last = Get<int>(kLastPositionAt);
    // The remembered position counts only while it still holds the id that the loop passes in. For
    // ids 0, 0, 5 the first key 0 comes with position -1 and starts at 0; the next 0 matches
    // position 0 and moves to 1, then to 2.
    if (last < 0 || last >= ids.count || ids.At(last) != id) {
        last = id == 0 ? kNowhere : ids.Find(id);
        if (id != 0 && last == kNowhere) return 0;
    }
    const int position = last + 1 < ids.count ? last + 1 : kNowhere;
    Put(position);
    lua_replace(L, kLastPositionAt);
    if (position == kNowhere) return 0;
    Put(ids.At(position));
    return 1 + PushFromEnvironment(L, 1, position);
}

// The three results of `__pairs`.
template <lua_CFunction Next>
int PushIteration(lua_State* L, int startKey) {
    static const int next = SafeCall::Make("next", Next);
    lua_settop(L, 1);
    // The start position becomes an upvalue of a new closure, so nested loops over one object do
    // not disturb each other.
    Put(kNowhere);
    SafeCall::PushClosure(next, 1);
    lua_pushvalue(L, 1);
    return 2 + Put(startKey);
}

int IdPairs(lua_State* L) { return PushIteration<IdNext>(L, 0); }

constexpr LuaBinding kIdColumn[] = {
    {"__index", IdIndex}, {"__len", IdLength}, {"__tostring", IdText}, {"__pairs", IdPairs}, {"__ipairs", IdPairs},
};

// ---- Varnok.MB.Array and Varnok.MB.ArrayMulti. Both count from 0, and each class reads the first argument.

class Array {
public:
    static constexpr std::string_view kTextFormat = "MBArray#{0}#";

    explicit Array(lua_State* L) {
        const auto header = SelfHeader<MBArray>(L, SharedObjects::arrayMetatable, "MBArray");
        const std::string_view values = BytesAt(L, 1).substr(sizeof header);
        // The count is checked against the length just below.
        // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
        mValues = {values.data(), static_cast<DataType>(header.type), header.count};
        // The kind is tested after the cast, since the reads go by the narrowed one. The sign of
        // the count comes before the product, which is unsigned.
        if (!IsNumber(mValues.type) || header.count < 0 || WidthOf(mValues.type) * header.count > values.size()) {
            throw ScriptError("bad MBArray self pointer");
        }
    }

    int Count() const { return mValues.count; }
    void Push(int position) const { Put(mValues.At(position)); }
    std::string Text(int position) const {
        const double value = mValues.At(position);
        // As a double, a stored 0.1 would be 0.10000000149011612. The cast lets it be formatted as
        // the float that it was.
        return mValues.type == DataType::Single ? FormatValue(static_cast<float>(value)) : FormatValue(value);
    }

private:
    Numbers mValues;
};

class ArrayMulti {
public:
    static constexpr std::string_view kTextFormat = "MBArrayMulti:{0}:";

    // Leaves the columns table and the header on the stack, where the collector cannot take them.
    explicit ArrayMulti(lua_State* state) : L(state) {
        const auto header = SelfHeader<MBArrayMulti>(L, SharedObjects::arrayMultiMetatable, "MBArrayMulti");
        mLine = header.index;
        lua_getfenv(L, 1);
        mColumnsAt = lua_gettop(L);
        lua_rawgeti(L, mColumnsAt, header.column);
        mMembers = IntegersAt(L, -1);
    }

    int Count() const { return mMembers.count; }
    void Push(int position) const {
        // PushCell leaves the column and perhaps other values below its result. With three slots
        // in use, the column goes to slot 4 and its cell to 5; the cell then replaces slot 4 and
        // the rest is cut off, so exactly one value is added.
        const int result = lua_gettop(L) + 1;
        lua_rawgeti(L, mColumnsAt, TruncateTo(mMembers.At(position)));
        if (PushCell(L, mLine, mColumnsAt) == 0) lua_pushnil(L);
        lua_replace(L, result);
        lua_settop(L, result);
    }
    std::string Text(int position) const {
        const LuaStackGuard guard(L);
        Push(position);
        return CallToString(lua_gettop(L));
    }

private:
    lua_State* L;
    int mLine = 0;
    int mColumnsAt = 0;
    Numbers mMembers;
};

// A key that is no number names no element, and must not read as element 0.
[[noreturn]] void RaiseBadIndex(lua_State* L, int keyAt) {
    const int kind = lua_type(L, keyAt);
    const std::string key = kind == LUA_TSTRING    ? std::string(Get<std::string_view>(keyAt))
                            : kind == LUA_TBOOLEAN ? (lua_toboolean(L, keyAt) ? "true" : "false")
                                                   : std::string(lua_typename(L, kind));
    throw ScriptError(Format("bad QuickArray index {0}", key));
}

template <class Sequence>
int ElementIndex(lua_State* L) {
    if (!lua_isnumber(L, 2)) RaiseBadIndex(L, 2);
    const int position = Get<int>(2);
    const Sequence sequence(L);
    if (position < 0 || position >= sequence.Count()) throw ScriptError(Format("bad QuickArray index {0}", position));
    sequence.Push(position);
    return 1;
}

template <class Sequence>
int ElementCount(lua_State* L) {
    return Put(Sequence(L).Count());
}

template <class Sequence>
int ElementsText(lua_State* L) {
    const Sequence sequence(L);
    std::string text = Format(Sequence::kTextFormat, sequence.Count());
    for (int position = 0; position < std::min(sequence.Count(), kShownElements); ++position) {
        text += (position > 0 ? "," : "") + sequence.Text(position);
    }
    return Put(sequence.Count() > kShownElements ? text + ", ..." : text);
}

template <class Sequence>
int ElementNext(lua_State* L) {
    // The key is read before the sequence opens, because ArrayMulti pushes two values that could
    // otherwise fill an empty slot 2.
    const int last = Get<int>(2);
    const Sequence sequence(L);
    // With three elements the keys -1, 0 and 1 lead on and 2 ends the loop; an empty sequence ends
    // at once. Nothing is added to the key before this test, so a huge one cannot overflow.
    if (last < -1 || last >= sequence.Count() - 1) return 0;
    Put(last + 1);
    sequence.Push(last + 1);
    return 2;
}

template <class Sequence>
int ElementPairs(lua_State* L) {
    return PushIteration<ElementNext<Sequence>>(L, -1);
}

template <class Sequence>
constexpr LuaBinding kSequence[] = {
    {"__index", ElementIndex<Sequence>}, {"__len", ElementCount<Sequence>},    {"__tostring", ElementsText<Sequence>},
    {"__pairs", ElementPairs<Sequence>}, {"__ipairs", ElementPairs<Sequence>},
};

// ---- Registration

int RegisterMetatable(lua_State* L, std::string_view name, std::span<const LuaBinding> bindings) {
    const RgsModule module = RgsM(name);
    Bind(bindings);
    lua_pushvalue(L, -1);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

int MakeEmptyArray(lua_State* L, DataType element) {
    // PushDefault gives this one object for each empty cell of its kind, in every table. A count
    // of 0 makes the bare header a complete array.
    if (IsNumber(element)) {
        PushUserdata(L, MBArray{.type = static_cast<int32_t>(element)});
        SharedObjects::SetMetatable(L, SharedObjects::arrayMetatable);
    } else {
        lua_newtable(L);
    }
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace

void LuaToMB::Register(lua_State* L) {
    RegisterModule("Varnok.MB", kModule);
    SharedObjects::idColumnMetatable = RegisterMetatable(L, "Varnok.MB.IdColumn", kIdColumn);
    SharedObjects::arrayMetatable = RegisterMetatable(L, "Varnok.MB.Array", kSequence<Array>);
    SharedObjects::arrayMultiMetatable = RegisterMetatable(L, "Varnok.MB.ArrayMulti", kSequence<ArrayMulti>);
    // The empty arrays come after the metatables, because MakeEmptyArray already sets
    // arrayMetatable on the packed ones.
    SharedObjects::emptyArrays[ArraySlot(DataType::ArrayInt)] = MakeEmptyArray(L, DataType::Int1);
    SharedObjects::emptyArrays[ArraySlot(DataType::ArrayFloat)] = MakeEmptyArray(L, DataType::Single);
    SharedObjects::emptyArrays[ArraySlot(DataType::ArrayString)] = MakeEmptyArray(L, DataType::String);
}

}  // namespace veldrane
