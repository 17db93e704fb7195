#include "app/saves/BrevikSave.h"

#include "app/saves/Encrypt.h"
#include "app/saves/LocalSave.h"
#include "foundation/base/FWDebugUtil.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"
#include "platform/scene/FrameLoop.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace veldrane {
namespace {

constexpr std::string_view kAsideTag = ".unreadable";

void LogFailure(const std::exception& error) { FWDebugUtil::LogError("BrevikSave error : {0}", ExceptionText(error)); }

// The next save would write over it, so it is kept under a name that no save has.
void MoveAside(const std::string& file) {
    try {
        const std::string copy = Files::MoveAside(file, kAsideTag);
        FWDebugUtil::LogError("BrevikSave error : {0} holds no save that can be read; it is kept as {1}", file, copy);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

// A save is tried at every change, which may be every frame: each cause is logged once a run. Never freed: the last
// write of a run may fail while the program's statics are going.
bool LogFailedSave(const std::string& cause) {
    static auto* const causes = new std::set<std::string>;
    if (!causes->insert(cause).second) return false;
    FWDebugUtil::LogError("BrevikSave error : {0}", cause);
    return causes->size() == 1;
}

// The player is told once a run.
void ReportFailedSave(const std::string& cause) {
    if (LogFailedSave(cause)) K2UI2DParent::CallOnEvent(BrevikSave::kFailedEvent, cause);
}

struct Write {
    std::string tmpFile;
    std::string mainFile;
    std::string bytes;
};

// Writes the saves that it is handed, one after another, on a thread that runs while there is one to write.
class Writer {
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    // At the end of the program nobody is left to tell, but a last write that failed is still logged.
    ~Writer() {
        Wait();
        for (const std::string& cause : mFailures) LogFailedSave(cause);
    }

    void Hand(Write write) {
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

    // Joins the thread too, so that a copy of the process made after it (a test's fork) has none to wait for.
    void Wait() {
        std::thread ended;
        {
            std::unique_lock lock(mMutex);
            mIdle.wait(lock, [this] { return !mBusy; });
            ended = std::move(mThread);
        }
        if (ended.joinable()) ended.join();
    }

    // Looked at every frame, so it takes no lock and allocates nothing while there is none.
    std::vector<std::string> TakeFailures() {
        if (!mHasFailures.load(std::memory_order_acquire)) return {};
        const std::lock_guard lock(mMutex);
        mHasFailures.store(false, std::memory_order_relaxed);
        return std::exchange(mFailures, {});
    }

private:
    void Run() {
        std::unique_lock lock(mMutex);
        while (mWaiting) {
            const Write write = *std::exchange(mWaiting, std::nullopt);
            lock.unlock();
            std::optional<std::string> failure;
            try {
                LocalSave::ReplaceBoth(write.tmpFile, write.mainFile, write.bytes);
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

    std::mutex mMutex;
    std::condition_variable mIdle;
    std::thread mThread;
    bool mBusy = false;
    std::optional<Write> mWaiting;
    std::vector<std::string> mFailures;
    std::atomic<bool> mHasFailures = false;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

void ReportFailedWrites() {
    for (const std::string& cause : TheWriter().TakeFailures()) ReportFailedSave(cause);
}

const FrameTask kReportFailedWrites(FrameStage::Input, &ReportFailedWrites);

}  // namespace

void BrevikSave::Describe(Type<BrevikSave>& type) { type.Field(kTextKey, &BrevikSave::mFruitsGameSave); }

void BrevikSave::Load() {
    WaitForWrites();
    for (const std::string& file : {mConfigTmpUri, mConfigUri}) {
        const std::optional<FileEntry> entry = Files::Stat(file);
        if (!entry || entry->isFolder) continue;
        try {
            if (const Json json = LocalSave::ReadJson(file); !json.is_null()) return DeserializeOverwrite(json);
        } catch (const std::exception& error) {
            LogFailure(error);
        }
        // An empty file has nothing to lose.
        if (entry->size > 0) MoveAside(file);
    }
}

void BrevikSave::Save() {
    try {
        Files::MakeFolder(ConfigDir());
        std::string bytes = Orlin::Encrypt::EncryptString(Serialize());
        if (!bytes.empty()) TheWriter().Hand({mConfigTmpUri, mConfigUri, std::move(bytes)});
    } catch (const std::exception& error) {
        ReportFailedSave(ExceptionText(error));
    }
}

void BrevikSave::WaitForWrites() { TheWriter().Wait(); }

void BrevikSave::FinishWriting() {
    WaitForWrites();
    ReportFailedWrites();
}

std::string BrevikSave::Serialize() const { return ToJson(*this); }

void BrevikSave::DeserializeOverwrite(const Json& json) {
    if (LocalSave::HasSaveText(json)) mFruitsGameSave = JsonValueText(json[kTextKey]);
}

}  // namespace veldrane
