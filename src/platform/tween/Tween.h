// Handles to tweens and sequences, which Tweens makes and owns. A handle is a small value that stays harmless after its
// tween has ended: every call on it then does nothing.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <string>
#include <string_view>

namespace veldrane {

struct TweenNode;

// What tweens are found by: an object, or a text that is compared by value. Only for passing as an argument.
class TweenKey {
public:
    TweenKey(const Object& object) : mInstanceId(object.InstanceId()) {}
    // Null matches nothing.
    TweenKey(const Object* object) : mInstanceId(object ? object->InstanceId() : 0) {}
    TweenKey(const RefBase& object) : mInstanceId(object.InstanceId()) {}
    // So does the empty text.
    TweenKey(std::string_view text) : mText(text) {}
    TweenKey(const std::string& text) : mText(text) {}
    TweenKey(const char* text) : mText(text) {}
    // With the text's HashOf worked out before, for a text that is asked for often.
    TweenKey(std::string_view text, size_t hash) : mText(text), mHash(hash), mHashed(true) {}

    static size_t HashOf(std::string_view text);

    int InstanceId() const { return mInstanceId; }
    std::string_view Text() const { return mText; }
    size_t TextHash() const { return mHashed ? mHash : HashOf(mText); }

private:
    int mInstanceId = 0;
    std::string_view mText;
    size_t mHash = 0;
    bool mHashed = false;
};

enum class LoopKind { Restart, Yoyo };
inline constexpr int kLoopForever = -1;

// Whether completing a sequence also runs the callbacks inside it that are still to come. Its own OnComplete always
// runs.
enum class InnerCallbacks { Skip, Run };

// An exception that leaves it is logged, and the tweens go on. It may make, kill and complete tweens, its own too.
using TweenCallback = std::function<void()>;

// Set a tween up right after making it. Its delay, loops and speed must be set before it is placed in a sequence.
class Tween {
public:
    Tween() = default;

    Tween SetId(TweenKey id) const;
    // A tween is made with the object that it changes as its target, a sequence with none. Either ends silently when
    // its target is destroyed, so give a sequence whose callbacks capture `this` that object as its target.
    Tween SetTarget(Object& target) const;
    Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
    // Once, before the first loop.
    Tween SetDelay(float seconds) const;
    // How often it plays in all. Inside a sequence kLoopForever counts as once.
    Tween SetLoops(int count, LoopKind kind = LoopKind::Restart) const;
    // Takes the duration as units a second. A member of a sequence measures its way when it is placed.
    Tween SetSpeedBased(bool speedBased = true) const;
    // Rounds the value to whole units at every step.
    Tween SetSnapping(bool snapping = true) const;
    // On by default. Without it a finished tween stays until it is killed or its target destroyed.
    Tween SetAutoKill(bool autoKill) const;
    Tween OnComplete(TweenCallback callback) const;
    // After every step.
    Tween OnUpdate(TweenCallback callback) const;

    // Neither killed nor freed at its end.
    bool IsAlive() const;
    // Alive and not finished; its delay counts.
    bool IsPlaying() const;
    // For a routine to yield: until the tween has finished or is killed.
    WaitUntil WaitForCompletion() const;

    // Neither does anything to a member of a sequence. Kill leaves the value where it is and calls nothing.
    void Kill() const;
    // Jumps to the end and runs OnComplete before it returns. An endless loop is left as it is.
    void Complete(InnerCallbacks inner = InnerCallbacks::Skip) const;

protected:
    // Null once the tween has ended.
    TweenNode* Node() const;

private:
    friend class TweenEngine;

    uint32_t mIndex = 0;
    uint32_t mGeneration = 0;
};

// Tweens and callbacks on one timeline. A tween that is placed here belongs to the sequence and is no longer found by
// its own id or target; its delay moves its slot, and it reads its start value when the slot begins. A member whose
// object is destroyed is passed over, and the sequence ends silently with its last one. Callbacks run on forward passes
// only.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence Append(Tween tween) const;
    // Together with what was appended last.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atSeconds, Tween tween) const;
    // An empty callback is fine.
    Sequence AppendCallback(TweenCallback callback) const;
    // Lengthens the sequence when it lies beyond its end.
    Sequence InsertCallback(float atSeconds, TweenCallback callback) const;
    Sequence AppendInterval(float seconds) const;
    // Moves everything so far back.
    Sequence PrependInterval(float seconds) const;

    // As on Tween, for chaining with the calls above.
    Sequence SetId(TweenKey id) const { return Sequence(Tween::SetId(id)); }
    Sequence SetTarget(Object& target) const { return Sequence(Tween::SetTarget(target)); }
    Sequence SetDelay(float seconds) const { return Sequence(Tween::SetDelay(seconds)); }
    Sequence SetLoops(int count, LoopKind kind = LoopKind::Restart) const {
        return Sequence(Tween::SetLoops(count, kind));
    }
    Sequence OnComplete(TweenCallback callback) const { return Sequence(Tween::OnComplete(std::move(callback))); }
    Sequence OnUpdate(TweenCallback callback) const { return Sequence(Tween::OnUpdate(std::move(callback))); }

private:
    friend class Tweens;
    explicit Sequence(Tween tween) : Tween(tween) {}
};

}  // namespace veldrane
