// The two threads that read package files, with the queue that feeds them and the one that leads back to the main
// thread. Each queue has its own lock, and no one ever holds both. The worker owns it.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace veldrane::Orlin {

class DataRequest;

class LoaderThreads {
public:
    LoaderThreads();
    // Each thread finishes the read that it is in. What is still queued is dropped.
    ~LoaderThreads();

    void Post(std::shared_ptr<DataRequest> request);
    void EnableWork2(bool enabled);
    // Does the next queued read on the calling thread; false when there is none.
    bool ReadOneHere();
    void WaitUntilIdle();
    // The oldest request that has been read, or null.
    std::shared_ptr<DataRequest> TakeFinished();

private:
    void ThreadWorkProc(bool isSecond);
    // Takes the first of the work queue, and lets go of `workLock` for the length of the read.
    void WorkProcessRequest(std::unique_lock<std::mutex>& workLock);

    std::mutex mWorkLock;
    std::condition_variable workEvent;
    std::condition_variable mIdleEvent;
    std::deque<std::shared_ptr<DataRequest>> workRequests;
    int mReadsUnderWay = 0;
    bool mIsStop = false;
    bool work2enabled = false;

    std::mutex mMainLock;
    std::deque<std::shared_ptr<DataRequest>> mainRequests;

    std::thread mFirstReader;
    // Reads only while EnableWork2 lets it.
    std::thread mSecondReader;
};

}  // namespace veldrane::Orlin
