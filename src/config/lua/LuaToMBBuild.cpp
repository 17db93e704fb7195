// Turns the lines of a table into its Lua objects.
#include "assets/AssetBundleManager.h"
#include "config/lua/LuaToMB.h"
#include "config/lua/PackedData.h"
#include "config/text/CellNumbers.h"
#include "config/text/RawConfig.h"
#include "config/text/RawTable.h"
#include "foundation/FWDebugUtil.h"

#include <bit>

namespace veldrane {
namespace {

using namespace packed;
using Orlin::RawConfig;
using Orlin::RawField;
using Orlin::Excel::RawLine;
using Orlin::Excel::RawTable;

// Columns and lines go into their tables as soon as they are built, so the stack depth does not
// grow with the table and a fixed reserve will do.
constexpr int kStackRoom = 16;

// Int4 stands for integers of any width here; NarrowestType picks the packed kind once the values
// are known.
constexpr std::pair<std::string_view, DataType> kFieldTypes[] = {
    {"int", DataType::Int4},       {"float", DataType::Single},       {"string", DataType::String},
    {"int[]", DataType::ArrayInt}, {"float[]", DataType::ArrayFloat}, {"string[]", DataType::ArrayString},
};

DataType TypeOfField(const RawField& field) {
    for (const auto& [name, type] : kFieldTypes) {
        if (name == field.type) return type;
    }
    return DataType::None;
}

// Integers as they are, and floats as their bits.
using Words = std::vector<int32_t>;

// Floats follow Lua's own conversion, unlike those of records.
int32_t ParseWord(lua_State* L, std::string_view text, bool isFloat) {
    if (!isFloat || text.empty()) return Orlin::Excel::LeadingInt(text);
    PushText(L, text);
    // Text that Lua cannot convert gives 0. The bits of 0.0 are the word 0, which the sparse
    // columns leave out, while those of -0.0 are not and count as a value.
    const auto number = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return std::bit_cast<int32_t>(number);
}

// The ranges are signed because Numbers::At reads signed: 5 and -3 take one byte each, 5 and 200
// two, 5 and 40000 four. The words of floats are bits, whose size as integers means nothing. No
// values at all give Int1.
DataType NarrowestType(const Words& values, bool isFloat) {
    if (isFloat) return DataType::Single;
    if (std::ranges::all_of(values, [](int32_t value) { return std::in_range<int8_t>(value); })) return DataType::Int1;
    if (std::ranges::all_of(values, [](int32_t value) { return std::in_range<int16_t>(value); })) return DataType::Int2;
    return DataType::Int4;
}

// Lines ascend from 0, so the last one decides for all. The ranges are unsigned to match
// Numbers::Unsigned: a last line of 200 takes one byte, 300 two and 70000 four.
DataType LineIndexType(const Words& lines) {
    const int32_t last = lines.empty() ? 0 : lines.back();
    return std::in_range<uint8_t>(last)    ? DataType::Int1
           : std::in_range<uint16_t>(last) ? DataType::Int2
                                           : DataType::Int4;
}

// The kind must have been chosen to fit the words, as the casts keep just the low bytes. A line
// number of 200 becomes -56 but keeps its bits, which the unsigned reading restores. Kinds without
// a width write nothing.
void WriteWords(char* bytes, DataType type, const Words& words) {
    const size_t width = WidthOf(type);
    for (const int32_t word : words) {
        if (width == 1) Write(bytes, static_cast<int8_t>(word));
        if (width == 2) Write(bytes, static_cast<int16_t>(word));
        if (width == 4) Write(bytes, word);
        bytes += width;
    }
}

void PushFullColumn(lua_State* L, DataType type, const Words& values) {
    const MBColumn header{.value = type, .count = static_cast<int32_t>(values.size())};
    WriteWords(PushUserdata(L, header, header.Size()) + header.ValuesOffset(), type, values);
}

// The count comes from the lines, since for strings and arrays the caller passes no values and
// puts them into the environment table. Five one-byte lines fill bytes 8 to 12, and the values
// start at 16.
void PushSparseColumn(lua_State* L, DataType type, const Words& lines, const Words& values) {
    const MBColumn header{.index = LineIndexType(lines), .value = type, .count = static_cast<int32_t>(lines.size())};
    char* const bytes = PushUserdata(L, header, header.Size());
    WriteWords(bytes + sizeof header, header.index, lines);
    WriteWords(bytes + header.ValuesOffset(), type, values);
}

void PushString(lua_State* L, std::string_view text) { PushText(L, Orlin::Excel::Parser::MakeNewline(text)); }

void PushNewArray(lua_State* L, std::string_view cell, DataType type) {
    std::vector<std::string_view> pieces = Split(cell, '#');
    // A closing separator adds no element: "1#2#" and "1#2" both have two. Only one empty piece is
    // dropped, and those in the middle stay as elements.
    if (pieces.back().empty()) pieces.pop_back();
    const auto count = static_cast<int32_t>(pieces.size());

    if (type == DataType::ArrayString) {
        lua_createtable(L, count, 0);
        for (int i = 0; i < count; ++i) {
            PushString(L, pieces[i]);
            lua_rawseti(L, -2, i + 1);
        }
        return;
    }
    const bool isFloat = type == DataType::ArrayFloat;
    Words values;
    values.reserve(count);
    for (const std::string_view piece : pieces) values.push_back(ParseWord(L, piece, isFloat));
    // The width is chosen for each array, not for the column: "1#2" takes 12 + 2 bytes and "1#300"
    // takes 12 + 4.
    const DataType element = NarrowestType(values, isFloat);
    const MBArray header{.type = static_cast<int32_t>(element), .count = count};
    WriteWords(PushUserdata(L, header, sizeof header + WidthOf(element) * count) + sizeof header, element, values);
    SharedObjects::SetMetatable(L, SharedObjects::arrayMetatable);
}

// Builds one table and is used once. The fields become columns one by one, and those with an index
// are also gathered by name; the multi-arrays follow, then the line objects. It keeps views of the
// table's lines and of the caches, which must outlive it. Each step leaves the stack as high as it
// found it, unless it fails.
class TableBuilder {
public:
    TableBuilder(lua_State* state, const RawTable& table, std::span<LuaTable> arrayCaches)
        : L(state), mLines(table.Lines()), mLineCount(table.Count()), mArrayCaches(arrayCaches) {}

    // Pushes the three results. After a failure, which it logs, the caller clears the stack.
    bool Build(std::span<const RawField> fields) {
        const int fieldCount = static_cast<int>(fields.size());
        lua_createtable(L, fieldCount, 0);
        // Kept as absolute positions, since later pushes would shift relative ones.
        mColumnsAt = lua_gettop(L);
        lua_createtable(L, mLineCount, 0);
        mLinesAt = lua_gettop(L);

        for (int column = 0; column < fieldCount; ++column) {
            if (!AddField(fields[column], column)) return false;
        }
        // The headers of the multi-arrays take the numbers after the fields: with five fields and
        // two arrays they are 6 and 7. They have to wait until every field has been seen, for only
        // then are the members complete.
        int position = fieldCount;
        for (const MultiField& multi : fieldMulti) {
            if (!AddMultiArray(multi, ++position)) return false;
        }
        AddLines();
        lua_pushinteger(L, mLineCount);
        return true;
    }

private:
    // The fields that make up one array.
    struct MultiField {
        std::string_view name;
        // Counts ignored members as well, while positions leaves them out; AddMultiArray compares
        // the two.
        int highestIndex = 0;
        Words positions;
    };

    bool AddField(const RawField& field, int column) {
        if (!PushColumn(field, column)) return false;
        // A plain field is found by name and by number. A member of a multi-array gets just its
        // number, because the name will lead to the array.
        if (field.index <= 0) {
            lua_pushvalue(L, -1);
            RawSetField(L, mColumnsAt, field.name);
        } else if (!JoinMultiField(field, column + 1)) {
            return false;
        }
        lua_rawseti(L, mColumnsAt, column + 1);
        return true;
    }

    bool PushColumn(const RawField& field, int column) {
        const DataType type = TypeOfField(field);
        // Tested before the type, so an ignored field may have an unknown one. The 0 keeps its
        // number taken, and the columns after it stay where the description puts them.
        if (field.ignore) {
            lua_pushnumber(L, 0);
        } else if (IsNumber(type)) {
            PushNumberColumn(column, type == DataType::Single);
            if (type == DataType::Int4 && field.name == "id") MakeIdColumn();
        } else if (IsLuaValue(type)) {
            PushValueColumn(column, type);
        } else {
            FWDebugUtil::LogError("bad field type : {0}.type={1}", field.name, field.type);
            return false;
        }
        return true;
    }

    // Of 100 lines, 24 with a value make a sparse column and 25 a full one. A table without lines
    // gets full columns.
    bool IsSparse(const Words& presentLines) const { return presentLines.size() * 4 < mLines.size(); }

    void PushNumberColumn(int column, bool isFloat) {
        Words values;
        Words presentLines;
        values.reserve(mLineCount);
        for (int line = 0; line < mLineCount; ++line) {
            values.push_back(ParseWord(L, mLines[line].GetText(column), isFloat));
            if (values.back() != 0) presentLines.push_back(line);
        }
        const DataType type = NarrowestType(values, isFloat);
        if (!IsSparse(presentLines)) return PushFullColumn(L, type, values);
        std::erase(values, 0);
        PushSparseColumn(L, type, presentLines, values);
    }

    void MakeIdColumn() {
        // The lines table is still empty at this point. The column refers to the table itself, so
        // it sees the line objects that AddLines puts there later.
        lua_pushvalue(L, mLinesAt);
        lua_setfenv(L, -2);
        SharedObjects::SetMetatable(L, SharedObjects::idColumnMetatable);
    }

    void PushValueColumn(int column, DataType type) {
        Words presentLines;
        for (int line = 0; line < mLineCount; ++line) {
            if (!mLines[line].GetText(column).empty()) presentLines.push_back(line);
        }
        const bool sparse = IsSparse(presentLines);
        // The userdata goes below the table of values, and lua_setfenv takes that table off again.
        // A full column is the plain table itself, so in both cases one value is left for
        // AddField.
        if (sparse) PushSparseColumn(L, type, presentLines, {});

        const int count = sparse ? static_cast<int>(presentLines.size()) : mLineCount;
        lua_createtable(L, count, 0);
        for (int i = 0; i < count; ++i) {
            PushValue(mLines[sparse ? presentLines[i] : i].GetText(column), type);
            lua_rawseti(L, -2, i + 1);
        }
        if (sparse) lua_setfenv(L, -2);
    }

    void PushValue(std::string_view cell, DataType type) {
        if (cell.empty()) return PushDefault(L, type);
        if (type == DataType::String) return PushString(L, cell);

        // The key is the cell's text as written, and each kind has its own cache, because "1#2"
        // gives different objects for int[] and float[]. An array found here may have been made
        // for another table of the same context.
        mArrayCaches[ArraySlot(type)].Push(L);
        const int cache = lua_gettop(L);
        RawGetField(L, cache, cell);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            PushNewArray(L, cell, type);
            // Storing takes one reference off the stack; the copy remains as the result.
            lua_pushvalue(L, -1);
            RawSetField(L, cache, cell);
        }
        lua_remove(L, cache);
    }

    bool JoinMultiField(const RawField& field, int position) {
        auto multi = std::ranges::find(fieldMulti, field.name, &MultiField::name);
        if (multi == fieldMulti.end()) multi = fieldMulti.insert(multi, {field.name});
        // The indices of one name must run 1, 2, 3 in the order of the fields, though other fields
        // may stand between them. After 1, a 3 or a second 1 fails the table.
        if (field.index != ++multi->highestIndex) {
            FWDebugUtil::LogError("bad field index : {0}.index={1}", field.name, field.index);
            return false;
        }
        if (!field.ignore) multi->positions.push_back(position);
        return true;
    }

    bool AddMultiArray(const MultiField& multi, int headerPosition) {
        // An ignored member raised highestIndex without adding a position, so it fails the table:
        // indices 1 to 3 with the second ignored give two positions against three.
        if (std::ssize(multi.positions) != multi.highestIndex) {
            FWDebugUtil::LogError("bad multi array index : name={0}, index={1}, count={2}", multi.name,
                                  multi.positions.size(), multi.highestIndex);
            return false;
        }
        // The header lists the columns of the members. If they are 4, 5 and 6, element 1 of a
        // line's array is read from column 5 at that line. The cells are not copied: each object
        // below holds just its line and the header's number.
        PushFullColumn(L, DataType::Int4, multi.positions);
        lua_rawseti(L, mColumnsAt, headerPosition);

        lua_createtable(L, mLineCount, 0);
        for (int line = 0; line < mLineCount; ++line) {
            PushUserdata(L, MBArrayMulti{.index = line, .column = headerPosition});
            lua_pushvalue(L, mColumnsAt);
            lua_setfenv(L, -2);
            SharedObjects::SetMetatable(L, SharedObjects::arrayMultiMetatable);
            lua_rawseti(L, -2, line + 1);
        }
        // Under the name stands a table with one object per line, which PushCell reads like any
        // other table column.
        RawSetField(L, mColumnsAt, multi.name);
        return true;
    }

    void AddLines() {
        for (int line = 0; line < mLineCount; ++line) {
            PushUserdata(L, MBLuaLine{.index = line});
            // Lua looks for the metamethods of a line in its metatable, which is the columns table
            // itself.
            lua_pushvalue(L, mColumnsAt);
            lua_setmetatable(L, -2);
            lua_rawseti(L, mLinesAt, line + 1);
        }
    }

    lua_State* L;
    std::span<const RawLine> mLines;
    int mLineCount;
    std::span<LuaTable> mArrayCaches;
    // In order of first appearance, which also fixes the numbers of the headers.
    std::vector<MultiField> fieldMulti;
    // Stack positions of the two tables.
    int mColumnsAt = 0;
    int mLinesAt = 0;
};

// The lines of a table as Lua reads them: undecoded, and with as many title lines as the description says.
struct SourceTable {
    explicit SourceTable(RawConfig description) : config(std::move(description)) {
        table.Fields = Orlin::Excel::FieldSet(config.fields);
    }
    // The number of title lines goes with each text, so it applies to each file of a table and not
    // just to the first.
    void Append(std::string_view text) { table.LoadLines(text, config.ignoreTitle, Orlin::Excel::TextRule::Bytes); }

    RawConfig config;
    RawTable table;
};

template <class Load>
bool LoadGuarded(lua_State* L, std::string_view errorFormat, std::string_view source, Load load) {
    // A failed build leaves half-made tables on the stack. Going back to this height removes them,
    // whether the load threw or answered false; in the second case it has logged the reason
    // itself.
    const int top = lua_gettop(L);
    try {
        if (load()) return true;
    } catch (const std::exception& exception) {
        FWDebugUtil::LogError(errorFormat, source, ExceptionText(exception));
    }
    lua_settop(L, top);
    return false;
}

}  // namespace

bool LuaToMB::Context::Load(lua_State* L, std::string_view uri) {
    return LoadGuarded(L, "LuaToMB.RawTable failed LoadJson : {0}\n{1}", uri, [&] {
        SourceTable source(RawConfig::Load(uri));
        for (const std::string& file : source.config.files) {
            const std::string path = Orlin::kTableDataDir + file;
            const Orlin::RawData data = Orlin::AssetBundleManager::ABLoadRaw(path, ".txt");
            // One file that cannot be loaded fails the whole table, even if others were read
            // before it.
            if (!data.valid()) {
                FWDebugUtil::LogError("LuaToMB failed load table text : {0}", path);
                return false;
            }
            source.Append(data.view());
        }
        return Build(L, source.config, source.table, "failed build table : config={0}", uri);
    });
}

bool LuaToMB::Context::LoadData(lua_State* L, std::string_view json, std::string_view text) {
    return LoadGuarded(L, "LuaToMB.RawTable failed LoadConfig : {0}\n{1}", json, [&] {
        SourceTable source(RawConfig::Parse(json));
        source.Append(text);
        return Build(L, source.config, source.table, "failed build table : json={0}", json);
    });
}

bool LuaToMB::Context::LoadConfig(lua_State* L, std::string_view uri, const RawConfig& config,
                                  std::span<const std::shared_ptr<Orlin::RawAsset>> files) {
    return LoadGuarded(L, "LuaToMB.RawTable failed load table : {0}\n{1}", uri, [&] {
        SourceTable source(config);
        for (const std::shared_ptr<Orlin::RawAsset>& file : files) {
            if (file->IsDisposed()) {
                FWDebugUtil::LogError("LuaToMB file data is null, may be multiple used : {0}", file->name());
                return false;
            }
            source.Append(file->bytes());
        }
        return Build(L, config, source.table, "failed build table : config={0}", uri);
    });
}

bool LuaToMB::Context::Build(lua_State* L, const RawConfig& config, const RawTable& table,
                             std::string_view failureFormat, std::string_view source) {
    ReserveStack(L, kStackRoom);
    for (LuaTable& cache : mArrayCaches) {
        // The caches are made at the first build and kept for later ones, which is how tables of
        // one context come to share arrays.
        if (cache) continue;
        lua_newtable(L);
        cache = LuaTable(L, -1);
        lua_pop(L, 1);
    }
    if (TableBuilder(L, table, mArrayCaches).Build(config.fields)) return true;
    FWDebugUtil::LogError(failureFormat, source);
    return false;
}

}  // namespace veldrane
