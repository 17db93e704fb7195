// A free list: objects that were put back are handed out again, the last one first.
#pragma once

#include <iterator>
#include <memory>
#include <vector>

namespace veldrane::Orlin {

template <class T>
class CacheList {
public:
    explicit CacheList(size_t capacity) { mCacheItems.reserve(capacity); }

    // A new object when the list is empty.
    std::shared_ptr<T> Get() {
        if (mCacheItems.empty()) return std::make_shared<T>();
        std::shared_ptr<T> item = std::move(mCacheItems.back());
        mCacheItems.pop_back();
        return item;
    }

    void Put(std::shared_ptr<T> item) { mCacheItems.push_back(std::move(item)); }
    // Leaves `items` empty.
    void Put(std::vector<std::shared_ptr<T>>& items) {
        std::move(items.begin(), items.end(), std::back_inserter(mCacheItems));
        items.clear();
    }
    void Clear() { mCacheItems.clear(); }

private:
    std::vector<std::shared_ptr<T>> mCacheItems;
};

}  // namespace veldrane::Orlin
