/*
 * Worker threads take jobs from one queue in order, run each job's source for its pixels, multiply
 * them by alpha and hand them over in the job's `PreparedUpload`. The queue has one lock and each
 * upload another, and neither is held while pixels are made. Failed and abandoned uploads are
 * marked made too, so a waiter wakes for them as well and has to look at `failure`.
 */
#include "platform/render/gpu/PixelMakers.h"

#include <algorithm>

namespace veldrane {

Image Premultiplied(Image image) {
    // The clear pixels apart, the most of a glyph atlas's rows: what scaling them would give, at once.
    for (Color32& pixel : image.Pixels()) pixel = pixel.a == 0 ? Color32{0, 0, 0, 0} : pixel.Premultiplied();
    return image;
}

bool PreparedUpload::IsMade() {
    const std::lock_guard guard(lock);
    return made;
}

void PreparedUpload::WaitUntilMade() {
    std::unique_lock guard(lock);
    madeSignal.wait(guard, [this] { return made; });
}

void PreparedUpload::Abandon() {
    const std::lock_guard guard(lock);
    abandoned = true;
}

bool PreparedUpload::IsAbandoned() {
    const std::lock_guard guard(lock);
    return abandoned;
}

PixelMakers::PixelMakers(int threads) : mThreadCount(std::max(1, threads)) {}

PixelMakers::~PixelMakers() {
    {
        const std::lock_guard guard(mLock);
        // Set under the lock, so that a worker cannot test the old value and then miss the
        // wake-up. Jobs still queued are dropped, while one being made is finished before its
        // thread joins.
        mStop = true;
    }
    mWake.notify_all();
    for (std::thread& thread : mThreads) thread.join();
}

// 0 or 8 cores give 2 threads, 12 give 3, and 16 would give 4 but are held to 3.
int PixelMakers::ThreadsFor(unsigned cores) {
    // A screen loads three large pictures at most at once; more threads would only wait.
    return std::clamp(static_cast<int>(cores / 4), 2, 3);
}

void PixelMakers::Post(std::shared_ptr<PreparedUpload> upload, std::function<Image()> source) {
    {
        const std::lock_guard guard(mLock);
        mJobs.push_back({std::move(upload), std::move(source)});
        while (static_cast<int>(mThreads.size()) < mThreadCount) mThreads.emplace_back([this] { Run(); });
    }
    mWake.notify_one();
}

void PixelMakers::MakeNow(const std::shared_ptr<PreparedUpload>& upload) {
    Job job;
    {
        const std::lock_guard guard(mLock);
        const auto queued = std::ranges::find(mJobs, upload, &Job::upload);
        if (queued == mJobs.end()) return;
        job = std::move(*queued);
        // Taken out under the lock, so that no worker can make the same upload again.
        mJobs.erase(queued);
    }
    Make(*job.upload, job.source);
}

void PixelMakers::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock guard(mLock);
            mWake.wait(guard, [this] { return mStop || !mJobs.empty(); });
            if (mStop) return;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        Make(*job.upload, job.source);
    }
}

void PixelMakers::Make(PreparedUpload& upload, const std::function<Image()>& source) {
    Image pixels;
    std::string failure;
    if (!upload.IsAbandoned()) {
        try {
            pixels = Premultiplied(source());
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    {
        const std::lock_guard guard(upload.lock);
        upload.pixels = std::move(pixels);
        upload.failure = std::move(failure);
        upload.made = true;
    }
    upload.madeSignal.notify_all();
}

}  // namespace veldrane
