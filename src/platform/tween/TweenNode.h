// One tween or sequence as the pool stores it. Only the tween layer itself includes this.
#pragma once

#include "platform/tween/TweenIndex.h"
#include "platform/tween/TweenPath.h"

#include <list>
#include <vector>

namespace veldrane {

// How progress turns into a value.
enum class TweenMotion { Straight, ShortestAngles, Steps, Punch, Path, Sequence };

// A tween or a callback on a sequence's timeline.
struct SequenceEntry {
    double start = 0;
    // Null for a callback.
    TweenNode* member = nullptr;
    TweenCallback callback = nullptr;
    // In this loop the playhead has reached its start, and its end.
    bool entered = false;
    bool passed = false;
};

// What starts afresh with every use of a node.
struct TweenState {
    TweenMotion motion = TweenMotion::Straight;
    Ref<Object> owner;
    Ref<Object> target;
    TweenProperty property;
    // As the caller gave it: the end value, the punch, or the sum of the steps.
    Vec4 goal{0};
    Vec4 from{0};
    Vec4 to{0};
    // What a tween of steps has handed to its setter so far.
    Vec4 delivered{0};

    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    double delay = 0;
    // Of one loop. The speed of a speed-based tween until its way is measured.
    double duration = 0;
    int loops = 1;
    LoopKind loopKind = LoopKind::Restart;
    bool speedBased = false;
    bool snapping = false;
    bool autoKill = true;
    TweenCallback onComplete;
    TweenCallback onUpdate;

    uint64_t serial = 0;
    // The delay counts.
    double elapsed = 0;
    TweenNode* sequence = nullptr;
    bool begun = false;
    bool finished = false;
    bool ended = false;

    // A sequence's playhead, and where Join places a tween.
    int64_t loop = 0;
    double playhead = 0;
    double lastAppendAt = 0;
};

struct TweenNode : TweenState {
    // Sums of frame times miss round durations by a hair, which must not cost a frame.
    static constexpr double kTimeTolerance = 1e-5;

    // Negative and non-finite times count as none.
    static double Seconds(double time) { return time > 0 && std::isfinite(time) ? time : 0; }

    bool IsSequence() const { return motion == TweenMotion::Sequence; }
    bool IsEndless() const { return loops == kLoopForever; }
    // Of all loops, without the delay.
    double Length() const { return duration * std::max(loops, 1); }
    // What it changes, or its target, has been destroyed.
    bool IsOrphaned() const;

    // Reads the start value, and turns a speed into a duration.
    void Measure();
    // Writes the value for a progress of 0..1, before the ease.
    void Apply(float progress);

    uint32_t index = 0;
    uint32_t generation = 1;
    std::list<TweenNode>::iterator place;
    TweenLink idLink;
    TweenLink targetLink;
    TweenPath path;
    // By start time, and in the order of placing where that is equal.
    std::vector<SequenceEntry> entries;

private:
    Vec4 ValueAt(float progress) const;
};

}  // namespace veldrane
