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
        std::shared_ptr<T> request = Free().Get();
        request->mAssetInfo = &assetInfo;
        request->RefCount = 1;
        return request;
    }

    static void PutRequest(T& request) { Free().Put(std::static_pointer_cast<T>(request.shared_from_this())); }

private:
    // Never freed: a static that holds a request, such as a scene load cut short by the end of the process, hands it
    // back while the process exits, in whatever order the statics end.
    static CacheList<T>& Free() {
        static auto* const free = new CacheList<T>(20);
        return *free;
    }
};

}  // namespace veldrane::Orlin
