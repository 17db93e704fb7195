// Writes the player's progress to its two files, and the settings files to theirs, on a thread of its own, since making
// a file outlast a power cut can hold the disk for longer than several frames. `BrevikSave` owns the one writer of the
// program.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace veldrane {

class SaveWriter {
public:
    struct Write {
        // Empty for a file kept alone, such as the settings.
        std::string tmpFile;
        std::string mainFile;
        // Already scrambled: scrambling draws on the game's generator, which only the main thread may use.
        std::string bytes;
        // A failure of the player's progress is told to the player; one of the settings is only logged.
        bool progress = true;
    };

    struct Failure {
        std::string cause;
        bool progress;
    };

    // `lastWords` hears the failures that nobody took when the writer ends with the program, with nobody left to
    // tell but the log.
    explicit SaveWriter(void (*lastWords)(const Failure& failure)) : mLastWords(lastWords) {}
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter();

    // The writes keep their order. Each file waits for its turn once: a newer text of it replaces the one still
    // waiting, in its place. The thread runs while there is one to write.
    void Hand(Write write);
    // Until every write handed over is in its files. Joins the thread too, so that a copy of the process made after
    // it (a test's fork) has none to wait for.
    void Wait();
    // The writes that failed since the last call. Looked at every frame, so it takes no lock and
    // allocates nothing while there is none.
    std::vector<Failure> TakeFailures();

private:
    void Run();
    // The Tmp file is read first, so it must never be the older of the two. Throws when it cannot.
    static void WriteFiles(const Write& write);

    void (*mLastWords)(const Failure&);
    std::mutex mMutex;
    std::condition_variable mIdle;
    std::thread mThread;
    bool mBusy = false;
    std::vector<Write> mWaiting;
    std::vector<Failure> mFailures;
    std::atomic<bool> mHasFailures = false;
};

}  // namespace veldrane
