#include "assets/Request.h"

namespace veldrane::Orlin {

void Request::Release() {
    // One without a record is on its free list already, or was abandoned.
    if (--RefCount > 0 || !mIsDone || !mAssetInfo) return;
    Clear();
    OnDispose();
}

void Request::Clear() {
    mAssetInfo = nullptr;
    RefCount = 0;
    mResult = {};
    mIsDone = false;
}

void Request::Abandon() {
    Clear();
    mIsDone = true;
}

}  // namespace veldrane::Orlin
