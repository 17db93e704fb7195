/*
 * Turns elapsed time into whole steps through the atlas sprites that match the prefix, and puts
 * the current one on the widget beside it. Whether it should play is kept apart from whether it
 * ticks, so an animation can idle and resume. The matching sprites are looked up at each use, so
 * the position is checked against the present list.
 */
#include "platform/widgets/SpriteAnimation.h"

#include "platform/core/Time.h"
#include "platform/render/Atlas.h"
#include "platform/widgets/SpriteWidget.h"

namespace veldrane {
namespace {

const RegisteredType<SpriteAnimation> kSpriteAnimationType;

}  // namespace

void SpriteAnimation::Describe(Type<SpriteAnimation>& type) {
    type.Base<Behaviour>()
        .Field("prefix", &SpriteAnimation::mPrefix)
        .Field("framesPerSecond", &SpriteAnimation::framesPerSecond)
        .Field("loop", &SpriteAnimation::loop)
        .Field("snap", &SpriteAnimation::snap)
        .Field("playing", &SpriteAnimation::mPlaying);
}

void SpriteAnimation::SetPrefix(std::string_view prefix) {
    if (mPrefix == prefix) return;
    mPrefix = prefix;
    mFrame = 0;
    // Wakes an animation that stopped ticking for want of a prefix; that pause leaves mPlaying
    // set.
    SetTicking(mPlaying);
}

std::span<const AtlasSprite> SpriteAnimation::Frames() const {
    const SpriteWidget* sprite = GetComponent<SpriteWidget>();
    const Atlas* atlas = sprite ? sprite->GetAtlas() : nullptr;
    return atlas && !mPrefix.empty() ? atlas->SpritesWithPrefix(mPrefix) : std::span<const AtlasSprite>();
}

int SpriteAnimation::FrameCount() const { return static_cast<int>(Frames().size()); }

void SpriteAnimation::Play() {
    mPlaying = true;
    SetTicking(true);
}

void SpriteAnimation::Pause() {
    mPlaying = false;
    SetTicking(false);
}

void SpriteAnimation::Rewind() {
    mFrame = 0;
    mFrameProgress = 0;
    Play();
    ShowFrame();
}

void SpriteAnimation::OnEnable() { SetTicking(mPlaying); }

void SpriteAnimation::OnUpdate() {
    // Without a prefix there is nothing to do until one is set.
    if (mPrefix.empty()) return SetTicking(false);

    // The fraction of a frame carries over: 0.05 seconds at 30 frames a second make 1.5, so one
    // step is taken and 0.5 remains. A negative rate counts as zero.
    mFrameProgress += Time::Delta() * std::max(framesPerSecond, 0);
    const auto steps = TruncateTo<size_t>(mFrameProgress);
    if (steps == 0) return;
    mFrameProgress -= static_cast<float>(steps);

    const size_t count = Frames().size();
    if (count == 0) return;
    mFrame += steps;
    if (loop) {
        // A long update may pass the end by several frames: with 4 frames, 2 steps from frame 3
        // lead to frame 1.
        mFrame %= count;
    } else if (mFrame >= count) {
        mFrame = count - 1;
        // Stops the ticking, but the last frame is still shown below.
        Pause();
    }
    ShowFrame();
}

void SpriteAnimation::ShowFrame() {
    const auto frames = Frames();
    // Covers an empty list as well as one that has become shorter than the position.
    if (mFrame >= frames.size()) return;
    SpriteWidget& sprite = GetGameObject().RequireComponent<SpriteWidget>();
    sprite.SetSpriteName(frames[mFrame].name);
    if (snap) sprite.SetSize(frames[mFrame].width, frames[mFrame].height);
}

void SpriteAnimation::Validate() const {
    GetGameObject().RequireComponent<SpriteWidget>();
    if (!mPrefix.empty() && Frames().empty()) Fail("no sprite of the atlas starts with \"{}\"", mPrefix);
}

}  // namespace veldrane
