#include "platform/tween/TweenEngine.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/tween/TweenPlayer.h"

namespace veldrane {
namespace {

const FrameTask kStepTweens(FrameStage::Tweens, [] { TweenEngine::Get().Step(Time::Delta()); });

// Entries that a node has room for from the start. The game's sequences mostly have two to four.
constexpr size_t kSequenceRoom = 4;

// Later than the end of any tween.
constexpr double kEndOfTime = std::numeric_limits<double>::infinity();

}  // namespace

class TweenEngine::Busy {
public:
    explicit Busy(TweenEngine& engine) : mEngine(engine) { ++mEngine.mBusyDepth; }
    Busy(const Busy&) = delete;
    ~Busy() {
        if (mEngine.mBusyDepth == 1) mEngine.ReleaseEnded();
        --mEngine.mBusyDepth;
    }

private:
    TweenEngine& mEngine;
};

TweenEngine& TweenEngine::Get() {
    // Never freed: a callback that is still waiting at exit may hold a function of a script state that has gone.
    static TweenEngine* const engine = new TweenEngine;
    return *engine;
}

void TweenEngine::Grow() {
    TweenNode& node = mFree.emplace_back();
    // Any node may later serve as a sequence: with room for a short one, taking it for that allocates nothing.
    node.entries.reserve(kSequenceRoom);
    node.index = static_cast<uint32_t>(mByIndex.size());
    node.place = std::prev(mFree.end());
    node.idLink.node = node.targetLink.node = &node;
    mByIndex.push_back(&node);
}

void TweenEngine::Reserve(size_t count) {
    while (mByIndex.size() < count) Grow();
    mEnded.reserve(count);
}

TweenNode& TweenEngine::Acquire() {
    if (mFree.empty()) Grow();
    TweenNode& node = mFree.front();
    mRunning.splice(mRunning.end(), mFree, node.place);
    node.serial = ++mLastSerial;
    ++mAliveCount;
    return node;
}

Tween TweenEngine::HandleOf(const TweenNode& node) {
    Tween handle;
    handle.mIndex = node.index;
    handle.mGeneration = node.generation;
    return handle;
}

TweenNode* TweenEngine::Resolve(const Tween& handle) const {
    if (handle.mIndex >= mByIndex.size()) return nullptr;
    TweenNode* node = mByIndex[handle.mIndex];
    return node->generation == handle.mGeneration ? node : nullptr;
}

void TweenEngine::SetId(TweenNode& node, TweenKey id) {
    if (!node.sequence) mIndex.File(node.idLink, id);
}

void TweenEngine::SetTarget(TweenNode& node, Object& target) {
    node.target = target;
    if (!node.sequence) mIndex.File(node.targetLink, target);
}

void TweenEngine::MakeMember(TweenNode& node, TweenNode& sequence) {
    TweenIndex::Remove(node.idLink);
    TweenIndex::Remove(node.targetLink);
    node.sequence = &sequence;
    mMembers.splice(mMembers.end(), mRunning, node.place);
}

void TweenEngine::Step(float seconds) {
    const Busy busy(*this);
    // What a callback makes during this step starts at the next.
    const uint64_t newest = mLastSerial;
    for (TweenNode& node : mRunning) {
        if (node.serial > newest) break;
        if (node.IsOrphaned()) End(node);
        if (node.ended || node.finished) continue;

        node.elapsed += seconds;
        const double time = node.elapsed - node.delay;
        if (time >= -TweenNode::kTimeTolerance) Play(node, std::max(time, 0.0), InnerCallbacks::Run);
    }
}

void TweenEngine::Play(TweenNode& node, double time, InnerCallbacks inner) {
    try {
        if (!TweenPlayer(node, inner).Play(time)) return;
    } catch (const std::exception& exception) {
        // A getter or setter that fails would do so again on every frame.
        EngineLog::Exception(exception);
        return End(node);
    }
    node.finished = true;
    // Ended first, so that the callback can use the id again.
    if (node.autoKill) End(node);
    TweenPlayer::Call(node.onComplete);
}

void TweenEngine::Kill(TweenNode& node) {
    const Busy busy(*this);
    if (!node.sequence) End(node);
}

void TweenEngine::Complete(TweenNode& node, InnerCallbacks inner) {
    const Busy busy(*this);
    if (node.sequence) return;
    if (node.IsOrphaned()) End(node);
    if (!node.ended && !node.finished && !node.IsEndless()) Play(node, kEndOfTime, inner);
}

void TweenEngine::KillAll() {
    const Busy busy(*this);
    for (TweenNode& node : mRunning) End(node);
}

int TweenEngine::ActOnMatches(size_t firstMatch, const std::function<void(TweenNode&)>& action) {
    const auto first = static_cast<ptrdiff_t>(firstMatch);
    const Busy busy(*this);
    std::ranges::sort(mMatches.begin() + first, mMatches.end(), {}, &TweenNode::serial);
    mMatches.erase(std::unique(mMatches.begin() + first, mMatches.end()), mMatches.end());

    const auto last = std::ssize(mMatches);
    for (auto i = first; i < last; ++i) {
        TweenNode& node = *mMatches.begin()[i];
        if (!node.ended) action(node);
    }
    mMatches.resize(static_cast<size_t>(first));
    return static_cast<int>(last - first);
}

void TweenEngine::End(TweenNode& node) {
    if (std::exchange(node.ended, true)) return;
    // 0 is the generation of a handle that was never set.
    if (++node.generation == 0) node.generation = 1;
    --mAliveCount;
    TweenIndex::Remove(node.idLink);
    TweenIndex::Remove(node.targetLink);
    mEnded.push_back(&node);
    for (const SequenceEntry& entry : node.entries) {
        if (entry.member) End(*entry.member);
    }
}

void TweenEngine::ReleaseEnded() {
    // Dropping a callback runs destructors, which may end more tweens.
    while (!mEnded.empty()) {
        TweenNode& node = *mEnded.back();
        mEnded.pop_back();
        std::list<TweenNode>& home = node.sequence ? mMembers : mRunning;
        node.entries.clear();
        const TweenState dropped = std::exchange(static_cast<TweenState&>(node), {});
        mFree.splice(mFree.begin(), home, node.place);
    }
}

}  // namespace veldrane
