// A growable list whose arrays come from pools kept per element type, so that a temporary list allocates nothing once
// the pools are warm. Main thread only.
//
//     PooledList<BlockPoint> cells = SharedList<BlockPoint>::GetList();  // goes back when `cells` ends
//     cells->Add(cell);
//
// A plain SharedList, as a local or a member, gives its array back in the same way.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace veldrane {

template <class T>
class SharedList;

struct ReturnToPool {
    template <class T>
    void operator()(SharedList<T>* list) const {
        list->Clear();
        SharedList<T>::GetPools().lists.emplace_back(list);
    }
};

// Returns its list to the pool when it ends, also in a routine that is stopped.
template <class T>
using PooledList = std::unique_ptr<SharedList<T>, ReturnToPool>;

template <class T>
class SharedList {
public:
    static constexpr int BufferMiniSize = 8;

    // For reading. Slots from `size` on hold T's default value.
    T* buffer = nullptr;
    int size = 0;

    // An empty list: the one that was given back last.
    [[nodiscard]] static PooledList<T> GetList() {
        auto& lists = GetPools().lists;
        return PooledList<T>(lists.empty() ? new SharedList : TakeLast(lists).release());
    }
    // Gives a list back before its scope ends.
    static void PutList(PooledList<T>& list) { list.reset(); }

    SharedList() = default;
    SharedList(SharedList&& other) noexcept { Swap(other); }
    SharedList& operator=(SharedList other) noexcept {
        Swap(other);
        return *this;
    }
    ~SharedList() { Clear(); }

    int Count() const { return size; }
    // The default value for an index outside the list.
    T operator[](int index) const { return index >= 0 && index < size ? buffer[index] : T(); }
    // Adding or removing invalidates these; walk by index when callbacks can run.
    const T* begin() const { return buffer; }
    const T* end() const { return buffer + size; }

    void Add(T item) {
        if (size == mCapacity) AllocateMore();
        buffer[size++] = std::move(item);
    }
    // Does nothing for an index outside 0..size.
    void Insert(int index, T item) {
        if (index < 0 || index > size) return;
        Add(std::move(item));
        std::rotate(buffer + index, buffer + size - 1, buffer + size);
    }
    // Does nothing for an index outside the list.
    void RemoveAt(int index) {
        if (index >= 0 && index < size) UncheckedRemoveAt(index);
    }
    void UncheckedRemoveAt(int index) {
        std::move(buffer + index + 1, buffer + size, buffer + index);
        buffer[--size] = T();
    }
    // The first one that is equal.
    bool Remove(const T& item) {
        const T* const found = std::find(begin(), end(), item);
        if (found == end()) return false;
        UncheckedRemoveAt(static_cast<int>(found - begin()));
        return true;
    }
    void Clear() {
        const int used = std::exchange(size, 0);
        PutBuffer(Array(std::exchange(buffer, nullptr)), std::exchange(mCapacity, 0), used);
    }

    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }
    // Asks comparer(element, item).
    template <class EqualityCompareFunc>
    bool ContainsComparer(const T& item, EqualityCompareFunc comparer) const {
        return std::any_of(begin(), end(), [&](const T& element) { return comparer(element, item); });
    }

    // Stable. comparer(left, right) gives a number above 0 when the two must change places. Unlike std::stable_sort
    // it allocates nothing, and it is safe with a comparer that is no strict ordering.
    template <class CompareFunc>
    void Sort(CompareFunc comparer) {
        const int last = size - 1;
        int start = 0;
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = start; i < last; ++i) {
                if (comparer(buffer[i], buffer[i + 1]) > 0) {
                    std::swap(buffer[i], buffer[i + 1]);
                    changed = true;
                } else if (!changed) {
                    start = std::max(i - 1, 0);
                }
            }
        }
    }

private:
    friend ReturnToPool;
    using Array = std::unique_ptr<T[]>;

    // The free arrays of one length.
    struct BufferInfo {
        int bufferSize = 0;
        std::vector<Array> buffers;
    };
    struct Pools {
        std::array<BufferInfo, 6> bufferInfos{{{8}, {16}, {32}, {64}, {128}, {256}}};
        std::vector<std::unique_ptr<SharedList>> lists;
    };

    // Never freed: lists in other statics give their arrays back at exit.
    static Pools& GetPools() {
        static Pools* const pools = new Pools;
        return *pools;
    }

    template <class Item>
    static Item TakeLast(std::vector<Item>& items) {
        Item item = std::move(items.back());
        items.pop_back();
        return item;
    }

    // Null for a length that is too large to keep.
    static BufferInfo* Bucket(int length) {
        for (BufferInfo& info : GetPools().bufferInfos) {
            if (info.bufferSize == length) return &info;
        }
        return nullptr;
    }

    static Array GetBuffer(int length) {
        BufferInfo* const bucket = Bucket(length);
        return bucket && !bucket->buffers.empty() ? TakeLast(bucket->buffers) : std::make_unique<T[]>(length);
    }

    static void PutBuffer(Array array, int length, int used) {
        if (!array) return;
        for (int i = 0; i < used; ++i) array[i] = T();
        if (BufferInfo* const bucket = Bucket(length)) bucket->buffers.push_back(std::move(array));
    }

    void AllocateMore() {
        const int length = std::max(2 * mCapacity, BufferMiniSize);
        Array larger = GetBuffer(length);
        std::move(buffer, buffer + size, larger.get());
        PutBuffer(Array(std::exchange(buffer, larger.release())), std::exchange(mCapacity, length), size);
    }

    void Swap(SharedList& other) {
        std::swap(buffer, other.buffer);
        std::swap(size, other.size);
        std::swap(mCapacity, other.mCapacity);
    }

    int mCapacity = 0;
};

}  // namespace veldrane
