// The free list of one kind of request, so that steady loading makes no new ones.
#pragma once

#include "assets/CacheList.h"
#include "assets/Request.h"

namespace veldrane::Orlin {

template <class T>
class RequestCache {
public:
    // With one holder: the caller.
    static std::shared_ptr<T> GetRequest(Qom3AssetInfo& assetInfo) {
        std::shared_ptr<T> request = mFree.Get();
        request->mAssetInfo = &assetInfo;
        request->RefCount = 1;
        return request;
    }

    static void PutRequest(T& request) { mFree.Put(std::static_pointer_cast<T>(request.shared_from_this())); }

private:
    static inline CacheList<T> mFree{20};
};

}  // namespace veldrane::Orlin
