/*
 * Runs the frame's steps in a fixed order and decides which behaviours take part in them. A
 * behaviour that wakes is queued by Join, gets OnStart from StartJoined, and is moved by
 * EnlistJoined into the tick lists that its type asks for. Enlisting happens once a frame, before
 * the fixed steps, so one that starts later in the frame ticks from the next. The queue, the lists
 * and the stage tasks all live in one Loop.
 */
#include "platform/scene/FrameLoop.h"

#include "platform/core/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Time.h"
#include "platform/scene/Asset.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RoutineRunner.h"

#include <array>
#include <deque>

namespace veldrane {

// The behaviours that get one of the per-frame callbacks, by their type's order and then by when they woke.
class TickList {
public:
    TickList(uint8_t bit, void (Behaviour::*callback)()) : mBit(bit), mCallback(callback) {}

    void Add(Behaviour& behaviour) {
        // A behaviour can sleep and wake again before Run has dropped its entry. The bit keeps it
        // from being listed, and called, twice.
        if (behaviour.mTickLists & mBit) return;
        behaviour.mTickLists |= mBit;
        const int order = behaviour.GetType().FrameCallbacks().order;
        // Goes behind entries of equal order: adding order 0 to 0, 0, 5 puts it at index 2.
        mEntries.insert(std::ranges::upper_bound(mEntries, order, {}, &Entry::order), {behaviour, order});
    }

    // Drops those that have gone to sleep as it meets them.
    void Run() {
        // Closes the gaps in place: with A, B, C and B asleep, C moves to slot 1 and the list
        // shrinks to 2. Callbacks must not add entries during the walk. They only reach Join,
        // which fills a separate queue.
        size_t kept = 0;
        for (const Entry& entry : mEntries) {
            Behaviour* behaviour = entry.behaviour.Get();
            if (!behaviour) continue;
            if (behaviour->mLive && behaviour->mTicking) {
                mEntries[kept++] = entry;
                RunGuarded([&] { (behaviour->*mCallback)(); });
            } else {
                // Without clearing the bit, Add would turn the behaviour away when it wakes again.
                behaviour->mTickLists &= ~mBit;
            }
        }
        mEntries.resize(kept);
    }

private:
    struct Entry {
        Ref<Behaviour> behaviour;
        int order = 0;
    };

    uint8_t mBit;
    void (Behaviour::*mCallback)();
    std::vector<Entry> mEntries;
};

namespace {

using Phase = RoutineRunner::Phase;

// A huge time scale must not turn one frame into an endless run of fixed steps.
constexpr double kMaxFixedBacklog = 1;

struct Loop {
    // A deque, so that a task stays where it is while it adds another.
    std::array<std::deque<std::function<void()>>, static_cast<size_t>(FrameStage::Draw) + 1> tasks;
    std::vector<Ref<Behaviour>> joined;
    TickList fixed{1, &Behaviour::OnFixedUpdate};
    TickList update{2, &Behaviour::OnUpdate};
    TickList late{4, &Behaviour::OnLateUpdate};
    double fixedBacklog = 0;
};

// Made on first use, since FrameTask objects add tasks while the program starts, in whatever order
// their files are initialised. It is never deleted, so it can still be used during exit.
Loop& GetLoop() {
    static auto* const loop = new Loop;
    return *loop;
}

}  // namespace

void FrameLoop::Step(float seconds) {
    Time::BeginFrame(seconds);
    EngineLog::Flush();
    RunStage(FrameStage::Input);

    StartJoined();
    EnlistJoined();
    RunFixedSteps();
    GetLoop().update.Run();
    RoutineRunner::Resume(Phase::Frame);
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Animation);
    // Now, so that nothing is drawn before it has laid itself out.
    StartJoined();
    GetLoop().late.Run();
    // Before Geometry and Draw, so that what was destroyed during the callbacks is gone by then.
    Lifetime::EndDoomed();

    RunStage(FrameStage::Geometry);
    RunStage(FrameStage::Draw);

    RoutineRunner::Resume(Phase::EndOfFrame);
    Lifetime::EndDoomed();
    Lifetime::FreeDestroyed();
    // Last, once the frame's callbacks are over, because this work may destroy unused assets.
    AsyncWork::FinishPosted();
}

void FrameLoop::AddTask(FrameStage stage, std::function<void()> task) {
    GetLoop().tasks[static_cast<size_t>(stage)].push_back(std::move(task));
}

void FrameLoop::RunStage(FrameStage stage) {
    const auto& tasks = GetLoop().tasks[static_cast<size_t>(stage)];
    // The size is read on each turn, so a task added to this stage by another runs in the same
    // pass.
    for (size_t i = 0; i < tasks.size(); ++i) RunGuarded(tasks[i]);
}

void FrameLoop::NotifyFocus(bool focused) {
    Broadcast([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void FrameLoop::NotifyPause(bool paused) {
    Broadcast([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void FrameLoop::Shutdown() {
    Application::isExiting = true;
    Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    // Newest first, so that the managers under the start scene's root outlive those who use them.
    while (!GameObject::Roots().empty()) DestroyNow(&GameObject::Roots().back()->GetGameObject());
    // After the scene, whose behaviours may still use their assets in OnDisable and OnDestroy.
    Assets::DestroyAll();
    Lifetime::EndDoomed();
    Lifetime::FreeDestroyed();
}

void FrameLoop::Join(Behaviour& behaviour) {
    // Both waking and SetTicking lead here, and the flag keeps a behaviour to one place in the
    // queue until EnlistJoined takes it out.
    if (!std::exchange(behaviour.mJoining, true)) GetLoop().joined.emplace_back(behaviour);
}

void FrameLoop::StartJoined() {
    const auto& joined = GetLoop().joined;
    // By index, because an OnStart can wake others and make the vector grow. Those added at the
    // end get their OnStart in this same pass.
    for (size_t i = 0; i < joined.size(); ++i) {
        Behaviour* behaviour = joined[i].Get();
        // mStarted is never reset, so a behaviour that is disabled and enabled again joins anew
        // but gets no second OnStart.
        if (behaviour && behaviour->mLive && !std::exchange(behaviour->mStarted, true)) {
            RunGuarded([behaviour] { behaviour->OnStart(); });
        }
    }
}

void FrameLoop::EnlistJoined() {
    Loop& loop = GetLoop();
    std::erase_if(loop.joined, [&loop](const Ref<Behaviour>& behaviour) {
        if (!behaviour) return true;
        // Woken by a later one's OnStart: it starts in the next round.
        if (behaviour->mLive && !behaviour->mStarted) return false;
        // Cleared even for one that is asleep or not ticking: it leaves the queue now, and Refresh
        // or SetTicking can queue it again.
        behaviour->mJoining = false;
        if (!behaviour->mLive || !behaviour->mTicking) return true;

        const TypeInfo::Callbacks& wanted = behaviour->GetType().FrameCallbacks();
        if (wanted.fixedUpdate) loop.fixed.Add(*behaviour);
        if (wanted.update) loop.update.Add(*behaviour);
        if (wanted.lateUpdate) loop.late.Add(*behaviour);
        return true;
    });
}

void FrameLoop::RunFixedSteps() {
    Loop& loop = GetLoop();
    // Time short of a whole step is carried over: were the step 0.02, a frame of 0.05 would run
    // two and leave 0.01. Backlog beyond the limit is dropped, not caught up later.
    loop.fixedBacklog = std::min(loop.fixedBacklog + Time::Delta(), kMaxFixedBacklog);
    for (; loop.fixedBacklog >= Time::kFixedDelta; loop.fixedBacklog -= Time::kFixedDelta) {
        loop.fixed.Run();
        RoutineRunner::Resume(Phase::FixedStep);
    }
}

void FrameLoop::Broadcast(const std::function<void(Behaviour&)>& notify) {
    const auto roots = GameObject::Roots();
    // Walks a copy, since a callback may add, move or destroy roots. A root destroyed meanwhile
    // shows as an empty reference.
    for (const Ref<Transform>& root : std::vector<Ref<Transform>>(roots.begin(), roots.end())) {
        if (!root) continue;
        root->GetGameObject().ForEachBehaviour(false, [&notify](Behaviour& behaviour) {
            // Disabled behaviours are told too, but not those that have yet to get OnCreate or
            // whose object is off.
            if (behaviour.mCreated && behaviour.GetGameObject().ActiveInHierarchy())
                RunGuarded([&] { notify(behaviour); });
        });
    }
}

}  // namespace veldrane
