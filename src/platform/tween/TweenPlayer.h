// Moves one tween or sequence, with its members, to a point in time and runs the callbacks on the way. Any of them may
// kill or complete that tween, so the player asks after each whether there is still something to do.
#pragma once

#include "platform/tween/TweenNode.h"

namespace veldrane {

class TweenPlayer {
public:
    TweenPlayer(TweenNode& root, InnerCallbacks inner) : mRoot(root), mRunsCallbacks(inner == InnerCallbacks::Run) {}

    // `time` counts from the end of the delay, over all loops. True when that is the end, and no callback got there
    // first.
    bool Play(double time);

    // The callback may replace itself while it runs.
    static void Call(TweenCallback& slot);

private:
    bool IsInterrupted() const { return mRoot.ended || mRoot.finished; }
    // A negative time is before the start, which differs from 0 for a tween without duration.
    void Seek(TweenNode& node, double time);
    void SeekLoop(TweenNode& sequence, int64_t loop);
    void Forward(TweenNode& sequence, double playhead);
    void Backward(TweenNode& sequence, double playhead);

    TweenNode& mRoot;
    bool mRunsCallbacks;
};

}  // namespace veldrane
