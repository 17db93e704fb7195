/*
 * Queues file writes and carries them out on a thread that lives only while there is work. Hand
 * starts the thread, Run drains the queue, and failures collect until TakeFailures or the
 * destructor passes them on. mMutex guards the queue, the failures and mBusy, but is not held
 * during disk work.
 */
#include "app/saves/SaveWriter.h"

#include "platform/core/Error.h"
#include "platform/core/Files.h"

#include <algorithm>

namespace veldrane {

SaveWriter::~SaveWriter() {
    Wait();
    for (const Failure& failure : mFailures) mLastWords(failure);
}

void SaveWriter::Hand(Write write) {
    std::thread ended;
    {
        const std::lock_guard lock(mMutex);
        const auto same = std::ranges::find(mWaiting, write.mainFile, &Write::mainFile);
        if (same == mWaiting.end()) {
            mWaiting.push_back(std::move(write));
        } else {
            *same = std::move(write);
        }
        // Run clears mBusy under the same lock under which it found the queue empty, so a busy
        // thread will still see this write.
        if (mBusy) return;
        mBusy = true;
        // Assigning over a joinable std::thread ends the program, so the finished one is moved out
        // and joined below.
        ended = std::move(mThread);
        mThread = std::thread([this] { Run(); });
    }
    if (ended.joinable()) ended.join();
}

void SaveWriter::Wait() {
    std::thread ended;
    {
        std::unique_lock lock(mMutex);
        mIdle.wait(lock, [this] { return !mBusy; });
        ended = std::move(mThread);
    }
    if (ended.joinable()) ended.join();
}

std::vector<SaveWriter::Failure> SaveWriter::TakeFailures() {
    if (!mHasFailures.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(mMutex);
    mHasFailures.store(false, std::memory_order_relaxed);
    return std::exchange(mFailures, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mMutex);
    while (!mWaiting.empty()) {
        // Taken off the queue before unlocking, so newer bytes for this file queue up anew instead
        // of changing those being written.
        const Write write = std::move(mWaiting.front());
        mWaiting.erase(mWaiting.begin());
        lock.unlock();
        std::optional<std::string> failure;
        try {
            WriteFiles(write);
        } catch (const std::exception& error) {
            failure = ExceptionText(error);
        }
        lock.lock();
        if (failure) {
            mFailures.push_back({std::move(*failure), write.progress});
            mHasFailures.store(true, std::memory_order_release);
        }
    }
    mBusy = false;
    mIdle.notify_all();
}

void SaveWriter::WriteFiles(const Write& write) {
    if (!write.tmpFile.empty()) Files::Replace(write.tmpFile, write.bytes);
    Files::Replace(write.mainFile, write.bytes);
}

}  // namespace veldrane
