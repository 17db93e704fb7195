// Reads, inflates and multiplies by their alpha the pixels of textures for the device, on a few threads of their own,
// so that the large pictures that a screen loads together are made side by side rather than one after another.
#pragma once

#include "platform/render/Image.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace veldrane {

// Each pixel multiplied by its alpha, as the device keeps them.
Image Premultiplied(Image image);

// The pixels of one texture on their way to the device.
struct PreparedUpload {
    // Filled by the thread that makes them, under the lock.
    std::mutex lock;
    std::condition_variable madeSignal;
    bool made = false;
    Image pixels;
    std::string failure;
    // Set by the texture's owner when the texture goes before its pixels are made: none are made then.
    bool abandoned = false;
    // Of the main thread: how many rows the device has, or -1 before it has storage for them.
    int rowsSent = -1;

    bool IsMade();
    void WaitUntilMade();
    void Abandon();
    bool IsAbandoned();
};

class PixelMakers {
public:
    // The threads start with the first texture given to them.
    explicit PixelMakers(int threads);
    PixelMakers(const PixelMakers&) = delete;
    PixelMakers& operator=(const PixelMakers&) = delete;
    ~PixelMakers();

    // For a machine of that many cores (0 when unknown): never fewer than two, and few enough to leave the main thread
    // and the loader threads their cores.
    static int ThreadsFor(unsigned cores);

    // Textures are begun in the order they are given.
    void Post(std::shared_ptr<PreparedUpload> upload, std::function<Image()> source);
    // For a texture that must be drawn now: makes its pixels at once on this thread when they still wait their turn,
    // so that it never waits for the textures queued ahead of it. One being made already is left to finish, and its
    // caller waits for that one alone.
    void MakeNow(const std::shared_ptr<PreparedUpload>& upload);

private:
    struct Job {
        std::shared_ptr<PreparedUpload> upload;
        std::function<Image()> source;
    };

    void Run();
    // An abandoned texture is made nothing of.
    static void Make(PreparedUpload& upload, const std::function<Image()>& source);

    const int mThreadCount;
    std::mutex mLock;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    bool mStop = false;
    std::vector<std::thread> mThreads;
};

}  // namespace veldrane
