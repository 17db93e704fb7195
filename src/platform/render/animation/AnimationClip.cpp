/*
 * Turns a moment of a clip into changes on a tree of objects. Sample picks the atlas frame for the
 * root's SpriteRenderer, then evaluates the tracks' curves and hands each number to
 * AnimationTrack::Write on the object its path leads to. Read goes the other way, giving a
 * property's present state as one number. A clip holds no playback position: the caller keeps the
 * time, so one clip can pose several objects.
 */
#include "platform/render/animation/AnimationClip.h"

#include "platform/render/renderers/SpriteRenderer.h"

namespace veldrane {
namespace {

const RegisteredType<AnimationClip> kAnimationClipType;

// Searched afresh on every call, so a component added or removed between two samples is taken into
// account.
AlphaTarget* AlphaTargetOf(const Transform& target) {
    for (Component* component : target.GetGameObject().Components()) {
        if (auto* found = dynamic_cast<AlphaTarget*>(component)) return found;
    }
    return nullptr;
}

float ReadAlpha(const Transform& target) {
    const AlphaTarget* faded = AlphaTargetOf(target);
    // An object with nothing to fade reads as fully opaque, and WriteAlpha passes over it.
    return faded ? faded->Alpha() : 1;
}

void WriteAlpha(const Transform& target, float alpha) {
    if (AlphaTarget* faded = AlphaTargetOf(target)) faded->SetAlpha(alpha);
}

}  // namespace

void Describe(EnumType<AnimatedProperty>& type) {
    using enum AnimatedProperty;
    type.Value("X", X).Value("Y", Y).Value("Rotation", Rotation);
    type.Value("Scale", Scale).Value("ScaleX", ScaleX).Value("ScaleY", ScaleY);
    type.Value("Alpha", Alpha).Value("Active", Active);
}

void AnimationTrack::Describe(Type<AnimationTrack>& type) {
    type.Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("curve", &AnimationTrack::curve);
}

// Animator::Bind notes a rest value with this and RestorePose gives it back to Write. Active reads
// as 1 or 0, which fall on either side of the 0.5 that Write compares with.
float AnimationTrack::Read(Transform& target) const {
    switch (property) {
        case AnimatedProperty::X: return target.LocalPosition().x;
        case AnimatedProperty::Y: return target.LocalPosition().y;
        case AnimatedProperty::Rotation: return target.LocalEulerAngles().z;
        case AnimatedProperty::Scale:
        case AnimatedProperty::ScaleX: return target.LocalScale().x;
        case AnimatedProperty::ScaleY: return target.LocalScale().y;
        case AnimatedProperty::Alpha: return ReadAlpha(target);
        case AnimatedProperty::Active: return target.GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return 0;
}

void AnimationTrack::Write(Transform& target, float value) const {
    // The setters take whole vectors, so the present ones are read first and the axes a track does
    // not drive keep their values.
    const Vec3 position = target.LocalPosition();
    const Vec3 scale = target.LocalScale();
    switch (property) {
        case AnimatedProperty::X: return target.SetLocalPosition({value, position.y, position.z});
        case AnimatedProperty::Y: return target.SetLocalPosition({position.x, value, position.z});
        case AnimatedProperty::Rotation: return target.SetLocalRotation(RotationAboutZ(value));
        case AnimatedProperty::Scale: return target.SetLocalScale({value, value, scale.z});
        case AnimatedProperty::ScaleX: return target.SetLocalScale({value, scale.y, scale.z});
        case AnimatedProperty::ScaleY: return target.SetLocalScale({scale.x, value, scale.z});
        case AnimatedProperty::Alpha: return WriteAlpha(target, value);
        // A curve is continuous but a switch is not: a straight line from 0 to 1 over one second
        // switches the object on at 0.5 s.
        case AnimatedProperty::Active: return target.GetGameObject().SetActive(value >= 0.5f);
    }
}

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Base<Asset>()
        .Engine()
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("atlas", &AnimationClip::atlas)
        .Field("prefix", &AnimationClip::prefix)
        .Field("frameRate", &AnimationClip::frameRate);
}

std::span<const AtlasSprite> AnimationClip::Frames() const {
    return atlas ? atlas->SpritesWithPrefix(prefix) : std::span<const AtlasSprite>();
}

float AnimationClip::Length() const {
    // 6 frames at 12 a second last 0.5 s. With a rate of 0 or less the frames add no length, and
    // the division is not reached.
    float length = frameRate > 0 ? Frames().size() / frameRate : 0;
    for (const AnimationTrack& track : tracks) length = std::max(length, track.curve.EndTime());
    return length;
}

void AnimationClip::Sample(Transform& root, float seconds) const {
    const float length = Length();
    // A looping clip without length has nothing to wrap around, so its time is left as it is.
    if (loop && length > 0) seconds = Repeat(seconds, length);

    const std::span<const AtlasSprite> frames = Frames();
    if (SpriteRenderer* renderer = frames.empty() ? nullptr : root.GetComponent<SpriteRenderer>()) {
        // At 12 frames a second, 0.3 s gives 3.6 and so frame 3. With 6 frames, 0.5 s or later
        // would give 6 or more, and the minimum holds frame 5.
        renderer->SetSprite(atlas.Get(),
                            frames[std::min(TruncateTo<size_t>(seconds * frameRate), frames.size() - 1)].name);
    }
    for (const AnimationTrack& track : tracks) {
        // Switching an object on or off runs callbacks, which may end anything.
        if (root.IsDestroyed()) return;
        // A curve without keys would evaluate to 0 and overwrite the property, so its track is
        // skipped.
        Transform* target = track.curve.keys.empty() ? nullptr : root.Find(track.path);
        if (target) track.Write(*target, track.curve.Evaluate(seconds));
    }
}

}  // namespace veldrane
