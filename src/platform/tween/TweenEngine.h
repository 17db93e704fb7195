// The pool of all tweens and sequences, which steps them once a frame. Only the tween layer itself includes this.
#pragma once

#include "platform/tween/TweenNode.h"

namespace veldrane {

class TweenEngine {
public:
    static TweenEngine& Get();

    void Reserve(size_t count);
    // A running node, with nothing set.
    TweenNode& Acquire();
    static Tween HandleOf(const TweenNode& node);
    TweenNode* Resolve(const Tween& handle) const;

    void SetId(TweenNode& node, TweenKey id);
    void SetTarget(TweenNode& node, Object& target);
    // From now on only the sequence moves it and ends it.
    void MakeMember(TweenNode& node, TweenNode& sequence);

    void Step(float seconds);
    void Kill(TweenNode& node);
    void Complete(TweenNode& node, InnerCallbacks inner);
    void KillAll();

    // Over the tweens that match now, oldest first, except those that an earlier action has ended. Gives their number.
    template <class Action>
    int ForEachMatch(TweenKey key, const Action& action) {
        const size_t first = mMatches.size();
        mIndex.ForEach(key, [this](TweenNode& node) { mMatches.push_back(&node); });
        // Most keys have nothing filed under them; with no action taken nothing ends, so there is nothing to release.
        return mMatches.size() == first ? 0 : ActOnMatches(first, action);
    }
    int AliveCount() const { return mAliveCount; }

private:
    // While one exists, ended nodes keep their memory and their callbacks, one of which may be running.
    class Busy;

    void Grow();
    // `time` counts from the end of the delay.
    void Play(TweenNode& node, double time, InnerCallbacks inner);
    void End(TweenNode& node);
    void ReleaseEnded();
    // Over the matches from `first` on, which it takes off the stack.
    int ActOnMatches(size_t first, const std::function<void(TweenNode&)>& action);

    std::list<TweenNode> mRunning;
    std::list<TweenNode> mMembers;
    std::list<TweenNode> mFree;
    std::vector<TweenNode*> mByIndex;
    std::vector<TweenNode*> mEnded;
    // A stack, because an action on a match may start another search.
    std::vector<TweenNode*> mMatches;
    TweenIndex mIndex;
    uint64_t mLastSerial = 0;
    int mAliveCount = 0;
    int mBusyDepth = 0;
};

}  // namespace veldrane
