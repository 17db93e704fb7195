// Where the records of one type live. A record keeps its address for the whole run, and a reload changes it in place.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

namespace veldrane::Orlin {

struct MBLine {
    int32_t id = 0;
};

// A view, whatever its record type.
class MBTable {
public:
    virtual ~MBTable() = default;
    // Empties the view and makes room for `count` records.
    virtual void Reset(int count) = 0;
    // Makes room for `count` more.
    virtual void AddCount(int count) = 0;
    virtual int Count() const = 0;
    virtual const MBLine* Item(int32_t id) const = 0;
};

template <class T>
class MBViewInt final : public MBTable {
public:
    void Reset(int count) override {
        mData.clear();
        AddCount(count);
    }
    void AddCount(int count) override { mData.reserve(mData.size() + std::max(count, 0)); }
    int Count() const override { return static_cast<int>(mData.size()); }
    const MBLine* Item(int32_t id) const override { return Find(id); }

    // At the end: ids must be added in ascending order, or Find misses records.
    void Add(const T& record) { mData.push_back(&mRecords.emplace_back(record)); }
    // Overwrites the record of that id, or inserts a new one at its sorted place.
    void Merge(const T& record) {
        const auto [position, found] = Search(record.id);
        if (found) {
            *mData[position] = record;
        } else {
            mData.insert(mData.begin() + position, &mRecords.emplace_back(record));
        }
    }

    const T* Find(int32_t id) const {
        const auto [position, found] = Search(id);
        return found ? mData[position] : nullptr;
    }
    const T* Get(int index) const { return index >= 0 && index < Count() ? mData[index] : nullptr; }

private:
    // By hand, since the standard searches demand an order that a data file may not have.
    std::pair<int, bool> Search(int32_t id) const {
        int low = 0;
        for (int high = Count() - 1; low <= high;) {
            const int middle = (low + high) / 2;
            if (mData[middle]->id == id) return {middle, true};
            if (mData[middle]->id < id) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return {low, false};
    }

    std::deque<T> mRecords;
    std::vector<T*> mData;
};

// The base of every record type T: `mb_data_define::Find(521)`. It has no constructor of its own, so that records stay
// aggregates.
template <class T>
struct MBDefineInt : MBLine {  // NOLINT(bugprone-crtp-constructor-accessibility)
    // Null when there is none.
    static const T* Find(int32_t id) { return GetView().Find(id); }
    // By position.
    static const T* Get(int idx) { return GetView().Get(idx); }
    static int Count() { return GetView().Count(); }

    static MBViewInt<T>& GetView() {
        static MBViewInt<T> view;
        return view;
    }
};

}  // namespace veldrane::Orlin
