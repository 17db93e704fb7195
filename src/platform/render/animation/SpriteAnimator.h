// Components that play one clip at a time on their object, with no state machine.
#pragma once

#include "platform/core/Hook.h"
#include "platform/render/animation/AnimationClip.h"
#include "platform/scene/Behaviour.h"

#include <any>

namespace veldrane {

class ClipPlayer : public Behaviour {
public:
    static void Describe(Type<ClipPlayer>& type);

    // From the start; the first frame shows at once. Null stops it.
    void Play(AnimationClip* played, float speed = 1);
    // The default clip, from the start.
    void Replay() { Play(clip.Get()); }
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    AnimationClip* CurrentClip() const { return mCurrent.Get(); }
    float Speed() const { return mSpeed; }

    void OnEnable() override;
    void OnLateUpdate() override;

    // The default clip.
    AssetRef<AnimationClip> clip;
    bool playOnEnable = true;

protected:
    ClipPlayer() = default;

private:
    AssetRef<AnimationClip> mCurrent;
    float mSpeed = 1;
    float mTime = 0;
    bool mPlaying = false;
};

// Keeps its clips by name.
class Animation final : public ClipPlayer {
public:
    static void Describe(Type<Animation>& type);

    // Under the clip's own name, in place of another of that name.
    void AddClip(AnimationClip& added);

private:
    std::vector<AssetRef<AnimationClip>> mClips;
};

// Flips through sprite frames on its object's SpriteRenderer, and can get its clips by name from the clip pool.
class SpriteAnimator final : public ClipPlayer {
public:
    static void Describe(Type<SpriteAnimator>& type);

    // Now, or when the clip has loaded. False when there is no such clip, or no pool.
    bool PlayByName(std::string_view clipName, float speed = 1);
    // Finds the clip in the clip pool and plays it, or asks for it.
    static inline Hook<bool(SpriteAnimator& animator, std::string_view clipName, float speed)> playFromPool{
        "SpriteAnimator::playFromPool"};
    bool HaveAnimationRequest() const { return !mAniRequestsList.empty(); }

    int mCharID = 0;
    // The plays that wait for their clips, oldest first. What an entry holds is the pool's business.
    std::vector<std::any> mAniRequestsList;
};

}  // namespace veldrane
