/*
 * Passes each request from the work queue through its read to the finished queue. Post adds at the
 * back, a reader thread or a caller of ReadOneHere takes from the front, and TakeFinished hands
 * the result on. OnWork runs with neither lock held, so posting and collecting go on during a
 * read. With both readers at work, requests may finish in another order than they were posted.
 */
#include "assets/loading/LoaderThreads.h"

#include "assets/loading/DataRequest.h"
#include "platform/core/EngineLog.h"

#include <pthread.h>

namespace veldrane::Orlin {
namespace {

// The system keeps 15 characters of a thread's name, and these two differ only at their ends.
void NameThisThread(std::string_view name) {
    constexpr size_t kMaxLength = 15;
    // Keeps the end of the name: "Varnok Asset Async Load2" has 24 characters, so it starts at 9
    // and gives "set Async Load2". A name shorter than 15 would make the subtraction wrap round
    // and substr throw.
    pthread_setname_np(pthread_self(), std::string(name.substr(name.size() - kMaxLength)).c_str());
}

}  // namespace

// The threads use the locks, queues and flags as soon as they start, so the header declares them
// after all of those.
LoaderThreads::LoaderThreads()
    : mFirstReader([this] { ThreadWorkProc(false); }), mSecondReader([this] { ThreadWorkProc(true); }) {}

LoaderThreads::~LoaderThreads() {
    {
        const std::lock_guard lock(mWorkLock);
        // Set under the lock, so that a reader between its test and its sleep cannot miss the
        // wake-up.
        mIsStop = true;
    }
    workEvent.notify_all();
    mFirstReader.join();
    mSecondReader.join();
}

void LoaderThreads::Post(std::shared_ptr<DataRequest> request) {
    {
        const std::lock_guard lock(mWorkLock);
        workRequests.push_back(std::move(request));
    }
    // All, since waking only one might pick the second thread while it is off.
    workEvent.notify_all();
}

void LoaderThreads::EnableWork2(bool enabled) {
    {
        const std::lock_guard lock(mWorkLock);
        // Switching it off does not interrupt a read; the second thread notices when it next
        // waits.
        work2enabled = enabled;
    }
    workEvent.notify_all();
}

bool LoaderThreads::ReadOneHere() {
    std::unique_lock lock(mWorkLock);
    if (workRequests.empty()) return false;
    WorkProcessRequest(lock);
    return true;
}

void LoaderThreads::WaitUntilIdle() {
    std::unique_lock lock(mWorkLock);
    // An empty queue is not enough, since a request leaves it before its read begins.
    mIdleEvent.wait(lock, [this] { return workRequests.empty() && mReadsUnderWay == 0; });
}

std::shared_ptr<DataRequest> LoaderThreads::TakeFinished() {
    const std::lock_guard lock(mMainLock);
    if (mainRequests.empty()) return nullptr;
    std::shared_ptr<DataRequest> request = std::move(mainRequests.front());
    mainRequests.pop_front();
    return request;
}

void LoaderThreads::ThreadWorkProc(bool isSecond) {
    NameThisThread(isSecond ? "Varnok Asset Async Load2" : "Varnok Asset Async Load");
    std::unique_lock lock(mWorkLock);
    while (true) {
        workEvent.wait(lock, [&] { return mIsStop || (!workRequests.empty() && (!isSecond || work2enabled)); });
        if (mIsStop) return;
        WorkProcessRequest(lock);
    }
}

void LoaderThreads::WorkProcessRequest(std::unique_lock<std::mutex>& workLock) {
    std::shared_ptr<DataRequest> request = std::move(workRequests.front());
    workRequests.pop_front();
    // Counted under the same lock as the removal, so WaitUntilIdle cannot run between the two and
    // take the queue for idle.
    ++mReadsUnderWay;
    workLock.unlock();

    RunGuarded([&request] { request->OnWork(); });
    {
        // Moved, so that a request is never destroyed off the main thread.
        const std::lock_guard lock(mMainLock);
        mainRequests.push_back(std::move(request));
    }

    // The caller expects the lock back, as ThreadWorkProc waits on it again. The count falls only
    // after the request is in mainRequests, so whoever waited for idle finds it there.
    workLock.lock();
    --mReadsUnderWay;
    mIdleEvent.notify_all();
}

}  // namespace veldrane::Orlin
