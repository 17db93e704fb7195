/*
 * Keeps one record per function number. An entry mark finds or makes the record and, on the first
 * call of a tick, resets it and queues it for the dump; the exit mark adds the elapsed time.
 * OnUpdate moves to the next tick with an empty queue.
 */
#include "foundation/ILPerf.h"

#include "foundation/TinyPerf.h"
#include "platform/core/Error.h"
#include "platform/core/Format.h"

namespace veldrane::Orlin {

std::shared_ptr<ILPerf> ILPerf::GetILPerfNoneSymbol(int idx) {
    ILPerfMgr* const manager = ILPerfMgr::mInstance.get();
    if (!manager || idx >= ILPerfMaxCount) return nullptr;
    const std::scoped_lock guard(manager->mLock);
    std::shared_ptr<ILPerf>& record = At(manager->mRecords, idx);
    if (!record) record = std::make_shared<ILPerf>();
    // An older tick number means the first call in this tick, so the record starts over, nesting
    // level included.
    if (record->tick != Tick) {
        *record = {.name = std::to_string(idx), .tick = Tick};
        // The raw pointer stays good because mRecords keeps owning the record as long as the
        // manager lives.
        manager->mCalled.push_back(record.get());
    }
    if (record->level == 0) record->startTime = TinyPerf::GetTick();
    ++record->count;
    record->maxLevel = std::max(record->maxLevel, ++record->level);
    return record;
}

void ILPerf::PostMark(const std::shared_ptr<ILPerf>& record) {
    // Level 0 means that the entry was forgotten, for instance through Clear, so its exit is
    // ignored.
    if (!record || record->level == 0) return;
    // Only the outermost mark of a nested run is timed.
    if (--record->level > 0) return;
    record->currentTime = TinyPerf::GetTick() - record->startTime;
    record->totalTime += record->currentTime;
}

ILPerfMgr& ILPerfMgr::Create() {
    mInstance = std::make_unique<ILPerfMgr>();
    return *mInstance;
}

void ILPerfMgr::OnUpdate() {
    const std::scoped_lock guard(mLock);
    ++ILPerf::Tick;
    mCalled.clear();
}

void ILPerfMgr::OnDump(std::string& text, int64_t tickDelta) {
    const std::scoped_lock guard(mLock);
    for (const ILPerf* record : mCalled) {
        const double percent =
            100.0 * static_cast<double>(record->totalTime) / static_cast<double>(tickDelta ? tickDelta : 1);
        text += Format("{0}\t{1}%\t{2}\t{3}\t{4}\t{5}\r\n", record->name, FormatValue(percent, "f4"), record->count,
                       record->maxLevel, record->currentTime, record->totalTime);
    }
    // A record that was listed is not queued again in this tick, even if its function runs once
    // more, because its tick number already matches.
    mCalled.clear();
}

}  // namespace veldrane::Orlin
