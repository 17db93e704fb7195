/*
 * Converts the text cells of a table into typed values and keeps them in one storage shared by the
 * whole process. LoadEnter and LoadLeave bracket a load. In between, Init picks the record type
 * and reads the table, and Load resolves the column names, then calls the type's fnLoad for each
 * line. That function calls back into the getters, which read the line that Load has just set.
 * What they return points into the value heap, not into the table, so the table can be dropped
 * after its last line.
 */
#include "config/records/MBContext.h"

#include "config/records/MBInfoMgr.h"
#include "config/records/MBLoader.h"
#include "config/records/MBView.h"
#include "config/text/CellNumbers.h"
#include "config/text/RawConfig.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Unicode.h"

#include <unordered_set>

namespace veldrane::Orlin {
namespace {

using Excel::RawText;

constexpr char arraysep = '#';
constexpr size_t kCodeLength = 4;
constexpr size_t kMaxSharedLength = 16;
constexpr size_t mStringCacheSize = 15000;

// The arrays of one element type, by the text of their cell.
template <class T>
struct ParserArray {
    void Open() { cache.reserve(cacheSize); }
    void Close() {
        if (cache.size() > cacheSize) {
            EngineLog::Error(Format("MB数组缓存不够用了，修改：{0}, {1} > {2}", typeName, cache.size(), cacheSize));
        }
        // Assigning a new map also frees the buckets, which clear() could keep.
        cache = decltype(cache)();
    }

    std::string_view typeName;
    size_t cacheSize = 0;
    std::unordered_map<RawText, std::span<const T>> cache;
};

struct Storage {
    // What records point into. Never cleared, since callers may keep a value across a reload.
    TinyNativeHeap values;
    // The keys of the array caches, which outlive the table that they came from.
    TinyNativeHeap mChunkHeap;
    // Its texts lie in `values`, so dropping the set leaves the strings already handed out intact.
    std::unordered_set<RawText> mStringCache;
    std::tuple<ParserArray<int32_t>, ParserArray<float>, ParserArray<RawText>> parsers{
        {"Int32", 12000}, {"Single", 200}, {"String", 200}};
};

Storage& GetStorage() {
    static Storage storage;
    return storage;
}

RawText CopyText(TinyNativeHeap& heap, RawText text) { return {CopyToHeap<char>(heap, text).data(), text.size()}; }

template <class T>
T ParseValue(RawText cell);

template <>
int32_t ParseValue(RawText cell) {
    // A code needs a letter in front, so "1234" and "-123" stay plain numbers although both have
    // four characters.
    if (cell.empty() || IsDigit(cell[0]) || Utf16Length(cell) != kCodeLength) return Excel::LeadingInt(cell);
    const std::u16string units = ToUtf16(cell);
    if (!IsLetter(units[0])) return Excel::LeadingInt(cell);
    uint32_t code = 0;
    // Each character moves the earlier ones up by eight bits: "ABCD" becomes 0x41424344, which is
    // 1094861636.
    for (const char16_t unit : units) code = code << 8 | unit;
    return static_cast<int32_t>(code);
}

template <>
float ParseValue(RawText cell) {
    return ParseNumber<float>(cell).value_or(0);
}

template <>
RawText ParseValue(RawText cell) {
    if (cell.empty()) return "";
    Storage& storage = GetStorage();
    // UTF-8 never takes fewer bytes than UTF-16 units, so the byte count alone settles short
    // cells. Six Chinese characters take 18 bytes but only 6 units, and are still shared. Longer
    // texts get a new copy each time.
    if (cell.size() > kMaxSharedLength && Utf16Length(cell) > kMaxSharedLength) return CopyText(storage.values, cell);
    const auto found = storage.mStringCache.find(cell);
    if (found != storage.mStringCache.end()) return *found;
    // The set must hold the heap copy, since the cell's own bytes may belong to a temporary or to
    // a table that is soon released.
    return *storage.mStringCache.insert(CopyText(storage.values, cell)).first;
}

template <class T, class Items, class Make>
std::span<const T> StoreArray(const Items& items, Make make) {
    std::vector<T> elements;
    elements.reserve(items.size());
    for (const auto& item : items) elements.push_back(make(item));
    return CopyToHeap<T>(GetStorage().values, elements);
}

template <class T>
std::span<const T> ParseArray(RawText cell) {
    // "10#20#30" gives {10, 20, 30}, while an empty cell gives no elements instead of a single
    // zero.
    return cell.empty() ? std::span<const T>() : StoreArray<T>(Split(cell, arraysep), &ParseValue<T>);
}

template <class T>
std::span<const T> SharedArray(RawText cell) {
    if (cell.empty()) return {};
    // Each element type has its own cache, so "1#2" read as integers never meets "1#2" read as
    // texts.
    auto& cache = std::get<ParserArray<T>>(GetStorage().parsers).cache;
    if (const auto found = cache.find(cell); found != cache.end()) return found->second;
    // The key is copied because the cache serves later tables too, when the text of this one is
    // gone.
    return cache[CopyText(GetStorage().mChunkHeap, cell)] = ParseArray<T>(cell);
}

}  // namespace

void MBContext::LoadEnter() {
    Storage& storage = GetStorage();
    std::apply([](auto&... parser) { (parser.Open(), ...); }, storage.parsers);
    storage.mStringCache.reserve(mStringCacheSize);
}

void MBContext::LoadLeave() {
    Storage& storage = GetStorage();
    std::apply([](auto&... parser) { (parser.Close(), ...); }, storage.parsers);
    if (const size_t count = storage.mStringCache.size(); count > mStringCacheSize) {
        EngineLog::Error(Format("MB的string缓存不够用了，修改：{0}, {1} > {2}", "String", count, mStringCacheSize));
    }
    storage.mStringCache = std::unordered_set<RawText>();
    // This comes after the Close calls, because the keys of the array caches point into this heap.
    storage.mChunkHeap.Clear();
}

bool MBContext::Init(std::string_view uri) {
    // Dropping the earlier table first means that a failed Init leaves Load nothing to do.
    mTable.reset();
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole uri is the name.
    const std::string_view name = uri.substr(uri.rfind('/') + 1);
    mInfo = MBInfoMgr::Find(name);
    if (!mInfo) {
        FWDebugUtil::LogError("MB : bad class name, {0}", name);
        return false;
    }
    if (!mTable.emplace().LoadJson(kTableDescriptionDir + std::string(uri), kTableDataDir)) {
        FWDebugUtil::LogError("MB : failed load table, {0}", uri);
        // A table may have read some of its files before it failed, and those lines must not reach
        // the records.
        mTable.reset();
    }
    return mTable.has_value();
}

void MBContext::Load() {
    // A table is only ever present after mInfo was found, so mInfo needs no check here.
    if (mTable) Load(*mInfo, *mTable);
    mTable.reset();
}

bool MBContext::Load(std::string_view name, const Excel::RawTable& tb) {
    const MBInfo* const info = MBInfoMgr::Find(name);
    if (!info) {
        FWDebugUtil::LogError("MB : bad class name {0}", name);
        return false;
    }
    Load(*info, tb);
    return true;
}

void MBContext::Load(const MBInfo& info, const Excel::RawTable& tb) {
    try {
        // Positions follow info.mapping, so a missing column still takes its place as an empty
        // span. The spans point into tb.Fields, and tb must therefore outlive the loop.
        for (const std::string_view column : info.mapping) mapping.push_back(tb.Fields.Find(column));
        if (MBLoader::mIsForceDoReload) {
            info.mTable->AddCount(tb.Count());
        } else {
            info.mTable->Reset(tb.Count());
        }
        for (const Excel::RawLine& line : tb.Lines()) {
            mRawLine = line;
            info.fnLoad(*this);
        }
    } catch (const std::exception& exception) {
        // An exception ends the table at the current line. Records put in before it stay in the
        // view.
        FWDebugUtil::LogError("MB err : {0}", ExceptionText(exception));
    }
    // Reached after success and failure alike. Leftover entries would shift every position of the
    // next table, since the loop above appends.
    mapping.clear();
    mRawLine = {};
}

std::span<const Excel::Field> MBContext::Columns(int m) const {
    return m >= 0 && m < std::ssize(mapping) ? mapping[m] : std::span<const Excel::Field>();
}

// A name shared by several columns reads as empty here; only the array getters look at such
// columns.
RawText MBContext::Cell(int m) const { return Columns(m).size() == 1 ? mRawLine.GetText(Columns(m)[0].Index) : ""; }

int32_t MBContext::GetInt32(int m) const { return ParseValue<int32_t>(Cell(m)); }
// No sign is accepted, so "-5" reads as 0, whereas GetInt32 gives -5.
uint32_t MBContext::GetUInt32(int m) const { return Excel::LeadingDigits<uint32_t>(Cell(m)); }
uint64_t MBContext::GetUlong(int m) const { return Excel::LeadingDigits<uint64_t>(Cell(m)); }
float MBContext::GetSingle(int m) const { return ParseValue<float>(Cell(m)); }
// MakeNewline returns a temporary string, which lives until ParseValue has copied the text.
RawText MBContext::GetString(int m) const { return ParseValue<RawText>(Excel::Parser::MakeNewline(Cell(m))); }

template <class T>
MBContext::Array<T> MBContext::GetArray(int m) const {
    if (Columns(m).size() <= 1) return SharedArray<T>(Cell(m));
    // Each column gives exactly one element and its cell is not split. These arrays bypass the
    // cache, which is keyed by the text of a single cell.
    return StoreArray<T>(Columns(m), [&](const auto& column) { return ParseValue<T>(mRawLine.GetText(column.Index)); });
}

MBContext::Array<int32_t> MBContext::GetArrayInt32(int m) const { return GetArray<int32_t>(m); }
MBContext::Array<float> MBContext::GetArraySingle(int m) const { return GetArray<float>(m); }
MBContext::Array<RawText> MBContext::GetArrayString(int m) const { return GetArray<RawText>(m); }

template <class T>
MBContext::MultiArray<T> MBContext::GetMultiArray(int m) const {
    if (Columns(m).size() == 1) {
        FWDebugUtil::LogError("bad field config of multi array");
        return std::nullopt;
    }
    // With no column of the name, the result is an empty outer array, not nullopt. An empty cell
    // gives an empty inner array, so later ones keep their positions.
    return StoreArray<Array<T>>(Columns(m),
                                [&](const auto& column) { return ParseArray<T>(mRawLine.GetText(column.Index)); });
}

MBContext::MultiArray<int32_t> MBContext::GetMultiArrayInt32(int m) const { return GetMultiArray<int32_t>(m); }
MBContext::MultiArray<float> MBContext::GetMultiArraySingle(int m) const { return GetMultiArray<float>(m); }
MBContext::MultiArray<RawText> MBContext::GetMultiArrayString(int m) const { return GetMultiArray<RawText>(m); }

}  // namespace veldrane::Orlin
