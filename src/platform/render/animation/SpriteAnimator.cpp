/*
 * Plays one clip at a time on its own object, without states or transitions. Play sets the clip
 * and starts the ticking, OnLateUpdate advances the time and samples, and Stop ends the ticking
 * but leaves the last pose.
 */
#include "platform/render/animation/SpriteAnimator.h"

#include "platform/core/Time.h"

namespace veldrane {
namespace {

const RegisteredType<Animation> kAnimationType;
const RegisteredType<SpriteAnimator> kSpriteAnimatorType;

}  // namespace

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    type.Base<Behaviour>().Field("clip", &ClipPlayer::clip).Field("playOnEnable", &ClipPlayer::playOnEnable);
}

void ClipPlayer::Play(AnimationClip* played, float speed) {
    mCurrent = played;
    mSpeed = speed;
    mTime = 0;
    mPlaying = played != nullptr;
    SetTicking(mPlaying);
    // Posed at once, so the object does not wait for the next late update to show the clip's
    // start.
    if (played) played->Sample(GetTransform(), 0);
}

void ClipPlayer::Stop() {
    mPlaying = false;
    SetTicking(false);
}

void ClipPlayer::OnEnable() {
    if (playOnEnable && clip) Replay();
}

void ClipPlayer::OnLateUpdate() {
    if (!mPlaying || !mCurrent) return Stop();
    mTime += Time::Delta() * mSpeed;
    // The sample below still runs after stopping, so the clip ends exactly on its last pose.
    if (!mCurrent->loop && mTime >= mCurrent->Length()) Stop();
    mCurrent->Sample(GetTransform(), mTime);
}

void Animation::Describe(Type<Animation>& type) { type.Base<ClipPlayer>().Engine().Field("clips", &Animation::mClips); }

void Animation::AddClip(AnimationClip& added) {
    // A clip of the same name is replaced, and references that no longer hold a clip are dropped
    // too.
    std::erase_if(mClips, [&](const AssetRef<AnimationClip>& held) { return !held || held->Name() == added.Name(); });
    mClips.emplace_back(added);
}

void SpriteAnimator::Describe(Type<SpriteAnimator>& type) {
    type.Base<ClipPlayer>().Field("mCharID", &SpriteAnimator::mCharID);
}

bool SpriteAnimator::PlayByName(std::string_view clipName, float speed) {
    // False as well when no playFromPool function is set.
    return playFromPool && playFromPool(*this, clipName, speed);
}

}  // namespace veldrane
