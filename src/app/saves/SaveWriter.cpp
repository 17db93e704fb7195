#include "app/saves/SaveWriter.h"

#include "platform/core/Error.h"
#include "platform/core/Files.h"

namespace veldrane {

SaveWriter::~SaveWriter() {
    Wait();
    for (const std::string& cause : mFailures) mLastWords(cause);
}

void SaveWriter::Hand(Write write) {
    std::thread ended;
    {
        const std::lock_guard lock(mMutex);
        mWaiting = std::move(write);
        if (mBusy) return;
        mBusy = true;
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

std::vector<std::string> SaveWriter::TakeFailures() {
    if (!mHasFailures.load(std::memory_order_acquire)) return {};
    const std::lock_guard lock(mMutex);
    mHasFailures.store(false, std::memory_order_relaxed);
    return std::exchange(mFailures, {});
}

void SaveWriter::Run() {
    std::unique_lock lock(mMutex);
    while (mWaiting) {
        const Write write = *std::exchange(mWaiting, std::nullopt);
        lock.unlock();
        std::optional<std::string> failure;
        try {
            WriteBoth(write);
        } catch (const std::exception& error) {
            failure = ExceptionText(error);
        }
        lock.lock();
        if (failure) {
            mFailures.push_back(std::move(*failure));
            mHasFailures.store(true, std::memory_order_release);
        }
    }
    mBusy = false;
    mIdle.notify_all();
}

void SaveWriter::WriteBoth(const Write& write) {
    Files::Replace(write.tmpFile, write.bytes);
    Files::Replace(write.mainFile, write.bytes);
}

}  // namespace veldrane
