// Turns the lines of one table after another into records. Short texts and arrays that are written alike are stored
// once for the whole load, and whatever a getter gives stays valid for the rest of the run.
#pragma once

#include "config/text/RawTable.h"

#include <optional>

namespace veldrane::Orlin {

struct MBInfo;

class MBContext {
public:
    template <class T>
    using Array = std::span<const T>;
    // None, and logged, when only one column has the name.
    template <class T>
    using MultiArray = std::optional<Array<Array<T>>>;

    // Open and close a load. Closing drops the caches, and reports those that outgrew their planned size.
    static void LoadEnter();
    static void LoadLeave();

    // Reads the table whose description is "mb/json/" + uri. The last part of the uri names the record type.
    bool Init(std::string_view uri);
    // Replaces the view's records with those of Init's table, or merges them in once MBLoader says so.
    void Load();
    // The same for a table that is parsed already. False for an unknown name.
    bool Load(std::string_view name, const Excel::RawTable& tb);
    void Load(const MBInfo& info, const Excel::RawTable& tb);

    // The getters read the current line. `m` is a position in the record type's list of column names, and a column
    // that the table lacks reads as an empty cell.

    // A cell of four characters that starts with a letter is a packed code.
    int32_t GetInt32(int m) const;
    uint32_t GetUInt32(int m) const;
    uint64_t GetUlong(int m) const;
    float GetSingle(int m) const;
    std::string_view GetString(int m) const;

    // The cell split at every '#', or one element from each of the columns that share the name.
    Array<int32_t> GetArrayInt32(int m) const;
    Array<float> GetArraySingle(int m) const;
    Array<std::string_view> GetArrayString(int m) const;

    // One array from each of the columns that share the name.
    MultiArray<int32_t> GetMultiArrayInt32(int m) const;
    MultiArray<float> GetMultiArraySingle(int m) const;
    MultiArray<std::string_view> GetMultiArrayString(int m) const;

private:
    std::span<const Excel::Field> Columns(int m) const;
    // Empty unless exactly one column has the name.
    Excel::RawText Cell(int m) const;
    template <class T>
    Array<T> GetArray(int m) const;
    template <class T>
    MultiArray<T> GetMultiArray(int m) const;

    // What Init found.
    const MBInfo* mInfo = nullptr;
    std::optional<Excel::RawTable> mTable;

    // For each column name of the record type, the table's columns of that name.
    std::vector<std::span<const Excel::Field>> mapping;
    Excel::RawLine mRawLine;
};

// A load that closes however its scope ends.
class [[nodiscard]] MBLoadScope {
public:
    MBLoadScope() { MBContext::LoadEnter(); }
    MBLoadScope(const MBLoadScope&) = delete;
    MBLoadScope& operator=(const MBLoadScope&) = delete;
    ~MBLoadScope() { MBContext::LoadLeave(); }
};

}  // namespace veldrane::Orlin
