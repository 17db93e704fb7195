/*
 * Builds a sequence's timeline before it first runs. Each call resolves the handle, does nothing
 * if the sequence has ended, and otherwise adds entries or moves two marks on the node:
 * `duration`, where the next Append starts, and `lastAppendAt`, where the next Join starts.
 * Entries stay sorted by start time.
 */
#include "platform/core/Error.h"
#include "platform/tween/TweenEngine.h"

namespace veldrane {
namespace {

// Null for a sequence that has ended.
TweenNode* Editable(TweenNode* sequence) {
    if (sequence && (sequence->begun || sequence->sequence)) Fail("a sequence cannot change once it runs or is placed");
    return sequence;
}

void AddEntry(TweenNode& sequence, SequenceEntry entry, double length) {
    sequence.duration = std::max(sequence.duration, entry.start + length);
    // The tolerance keeps an appended entry before one that is inserted later at the same round time.
    const auto place =
        std::ranges::upper_bound(sequence.entries, entry.start + TweenNode::kTimeTolerance, {}, &SequenceEntry::start);
    sequence.entries.insert(place, std::move(entry));
}

void AddMember(TweenNode& sequence, double at, const Tween& tween) {
    TweenNode* member = TweenEngine::Get().Resolve(tween);
    if (!member) return;
    if (member == &sequence || member->sequence || member->begun) Fail("only a new tween can be placed in a sequence");

    // Measured before Length() is read below, because until then the duration is a speed in units
    // a second.
    if (member->speedBased && !member->IsOrphaned()) member->Measure();
    if (member->IsEndless()) member->loops = 1;
    // From here the engine no longer steps the tween by itself. If it is a sequence, Editable now
    // refuses changes to it, which keeps two sequences from being placed inside each other.
    TweenEngine::Get().MakeMember(*member, sequence);
    AddEntry(sequence, {.start = at + member->delay, .member = member}, member->Length());
}

}  // namespace

Sequence Sequence::Append(Tween tween) const {
    if (TweenNode* node = Editable(Node())) {
        // Taken before AddMember lengthens the sequence. With 1 second so far, appending 2 seconds
        // makes the marks 1 and 3; joining 3 seconds then starts at 1 and moves the end to 4.
        node->lastAppendAt = node->duration;
        AddMember(*node, node->lastAppendAt, tween);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (TweenNode* node = Editable(Node())) AddMember(*node, node->lastAppendAt, tween);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
    if (TweenNode* node = Editable(Node())) AddMember(*node, TweenNode::Seconds(atSeconds), tween);
    return *this;
}

// Leaves `lastAppendAt` alone, so a Join after it starts with the last appended tween or interval,
// not at the callback.
Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenNode* node = Editable(Node()))
        AddEntry(*node, {.start = node->duration, .callback = std::move(callback)}, 0);
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback callback) const {
    if (TweenNode* node = Editable(Node())) {
        AddEntry(*node, {.start = TweenNode::Seconds(atSeconds), .callback = std::move(callback)}, 0);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenNode* node = Editable(Node())) {
        // A Join after this runs during the pause.
        node->lastAppendAt = node->duration;
        node->duration += TweenNode::Seconds(seconds);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenNode* node = Editable(Node())) {
        const double shift = TweenNode::Seconds(seconds);
        for (SequenceEntry& entry : node->entries) entry.start += shift;
        node->lastAppendAt += shift;
        node->duration += shift;
    }
    return *this;
}

}  // namespace veldrane
