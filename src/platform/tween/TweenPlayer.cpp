/*
 * Moves a tween or a whole sequence to a point in time. Seek finds the loop and the progress for
 * that time; a plain tween then writes its value, while a sequence crosses its loops in SeekLoop
 * and moves its playhead with Forward or Backward, which seek the members in turn. The `entered`
 * and `passed` flags of the entries remember what the current loop has already played.
 * Interruption is judged by the root alone, since a callback at any depth may end it.
 */
#include "platform/tween/TweenPlayer.h"

#include "platform/core/EngineLog.h"

#include <ranges>

namespace veldrane {
namespace {

// Only the sign matters: Locate answers every negative time with loop 0, progress 0.
constexpr double kBeforeStart = -1;
// A step that covers more loops of a sequence than this plays only the last of them.
constexpr int64_t kMostLoopsPerStep = 64;

struct LoopPlace {
    int64_t loop = 0;
    // Along the timeline, so it falls during a yoyo's way back.
    double progress = 0;
};

bool IsReversed(const TweenNode& node, int64_t loop) { return node.loopKind == LoopKind::Yoyo && loop % 2 != 0; }

bool IsAtEnd(const TweenNode& node, double time) {
    return !node.IsEndless() && time >= node.Length() - TweenNode::kTimeTolerance;
}

LoopPlace Locate(const TweenNode& node, double time) {
    if (time < 0) return {};
    LoopPlace place;
    if (IsAtEnd(node, time)) {
        // The end is the last loop at 1, not a further loop at 0. With two yoyo loops of 1 second,
        // time 1.25 is loop 1 at 0.75, and time 2 is loop 1 at 0.
        place = {node.loops - 1, 1};
    } else if (node.duration < TweenNode::kTimeTolerance) {
        // Spares the division below a duration of about zero. An endless tween without duration
        // stays at the end of its first loop and never finishes.
        place = {0, 1};
    } else {
        const double loops = time / node.duration;
        place = {TruncateTo<int64_t>(loops), loops - std::floor(loops)};
    }
    if (IsReversed(node, place.loop)) place.progress = 1 - place.progress;
    return place;
}

double PlayheadOf(const TweenNode& sequence, double progress) {
    if (sequence.ease != Ease::Unset) {
        // Eases that overshoot would otherwise carry the playhead off the timeline.
        progress = Clamp01(Eased(sequence.ease, static_cast<float>(progress), sequence.overshoot));
    }
    return progress * sequence.duration;
}

}  // namespace

bool TweenPlayer::Play(double time) {
    Seek(mRoot, time);
    return !IsInterrupted() && IsAtEnd(mRoot, time);
}

void TweenPlayer::Call(TweenCallback& slot) {
    if (!slot) return;
    // Taken out of the slot so that a callback which assigns a new one does not destroy itself
    // while it runs. It goes back only if the slot is still empty.
    TweenCallback running = std::exchange(slot, nullptr);
    RunGuarded(running);
    if (!slot) slot = std::move(running);
}

void TweenPlayer::Seek(TweenNode& node, double time) {
    if (node.ended || node.IsOrphaned()) return;
    // The start value is read at the first seek, so a member of a sequence starts from whatever
    // the earlier members have left.
    if (!std::exchange(node.begun, true)) node.Measure();

    const LoopPlace place = Locate(node, time);
    if (node.IsSequence()) {
        SeekLoop(node, place.loop);
        const double playhead = PlayheadOf(node, place.progress);
        // A negative time must go backward even with the playhead at 0, or entries that start at 0
        // would be played instead of undone. An equal playhead goes forward, which lets those
        // entries play on the first step.
        if (time < 0 || playhead < node.playhead) {
            Backward(node, playhead);
        } else {
            Forward(node, playhead);
        }
    } else {
        node.Apply(static_cast<float>(place.progress));
    }
    if (!IsInterrupted()) Call(node.onUpdate);
}

void TweenPlayer::SeekLoop(TweenNode& sequence, int64_t loop) {
    const int64_t step = loop > sequence.loop ? 1 : -1;
    // Skipped in pairs, so that a yoyo keeps its direction.
    const int64_t surplus = std::abs(loop - sequence.loop) - kMostLoopsPerStep;
    // From loop 0 to loop 101 the surplus is 37, so 36 loops are skipped and 65 are played.
    if (surplus > 0) sequence.loop += step * (surplus / 2 * 2);

    while (sequence.loop != loop && !IsInterrupted()) {
        // Time running forward leaves a yoyo's odd loops at the start of the timeline, and time
        // running backward leaves them at its end.
        const bool leavesAtEnd = (step > 0) != IsReversed(sequence, sequence.loop);
        if (leavesAtEnd) {
            Forward(sequence, sequence.duration);
        } else {
            Backward(sequence, 0);
        }
        if (IsInterrupted()) return;
        sequence.loop += step;
        // A yoyo turns round where it stands, so the flags of its entries already fit the next
        // loop.
        if (sequence.loopKind == LoopKind::Yoyo) continue;

        // A restart enters the next loop at the other end of the timeline.
        TweenPlayer silent(mRoot, InnerCallbacks::Skip);
        // Rewinding clears the flags, so the entries can play again. The silent player holds back
        // timeline callbacks and `onComplete`, but members still get `onUpdate`.
        if (leavesAtEnd) {
            silent.Backward(sequence, 0);
        } else {
            silent.Forward(sequence, sequence.duration);
        }
    }
}

void TweenPlayer::Forward(TweenNode& sequence, double playhead) {
    if (IsInterrupted()) return;
    sequence.playhead = playhead;
    for (SequenceEntry& entry : sequence.entries) {
        // Entries are sorted by start, so the first one ahead of the playhead ends the walk.
        if (IsInterrupted() || entry.start > playhead + TweenNode::kTimeTolerance) return;
        if (entry.passed) continue;

        const double time = std::max(playhead - entry.start, 0.0);
        // A callback has passed as soon as the playhead reaches it; an endless member never
        // passes.
        const bool passed = !entry.member || IsAtEnd(*entry.member, time);
        entry.entered = true;
        entry.passed = passed;
        if (entry.member) Seek(*entry.member, time);

        if (!passed || !mRunsCallbacks || IsInterrupted()) continue;
        if (!entry.member) {
            Call(entry.callback);
        } else if (!entry.member->IsOrphaned()) {
            Call(entry.member->onComplete);
        }
    }
}

// Last entry first, so that of several tweens of one value the earliest has the last word.
void TweenPlayer::Backward(TweenNode& sequence, double playhead) {
    if (IsInterrupted()) return;
    sequence.playhead = playhead;
    for (SequenceEntry& entry : std::views::reverse(sequence.entries)) {
        if (IsInterrupted()) return;
        const double time = playhead - entry.start;
        // For a member from 1 to 3, a playhead going back from 4 to 3.5 changes nothing, 2 seeks
        // it to 1, and 0.5 puts it before its start.
        const bool staysPassed = time > 0 && (!entry.member || IsAtEnd(*entry.member, time));
        if (!entry.entered || staysPassed) continue;

        entry.entered = time > 0;
        entry.passed = false;
        if (entry.member) Seek(*entry.member, time > 0 ? time : kBeforeStart);
    }
}

}  // namespace veldrane
