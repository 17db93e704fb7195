// A piece of animation as an asset: curves for the objects under an animator, or a run of atlas sprites.
#pragma once

#include "platform/render/Atlas.h"
#include "platform/render/animation/Curve.h"

namespace veldrane {

class Transform;

enum class AnimatedProperty { X, Y, Rotation, Scale, ScaleX, ScaleY, Alpha, Active };
void Describe(EnumType<AnimatedProperty>& type);

struct AnimationTrack {
    static void Describe(Type<AnimationTrack>& type);

    // From the animator's object; empty is that object itself. A path that leads nowhere is passed over.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Scale;
    Curve curve;

    // Alpha is that of the object's first AlphaTarget.
    float Read(Transform& target) const;
    void Write(Transform& target, float value) const;
};

class AnimationClip final : public Asset {
public:
    static void Describe(Type<AnimationClip>& type);

    // In seconds: up to its last key or the end of its last frame.
    float Length() const;
    // Poses the objects under `root`, and sets the frame on its SpriteRenderer. Past its end a clip loops or holds.
    void Sample(Transform& root, float seconds) const;

    bool loop = false;
    std::vector<AnimationTrack> tracks;
    // The frames are the atlas's sprites with this prefix, in name order.
    AssetRef<Atlas> atlas;
    std::string prefix;
    float frameRate = 12;

private:
    std::span<const AtlasSprite> Frames() const;
};

}  // namespace veldrane
