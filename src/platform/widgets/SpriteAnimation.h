// Steps the sprite widget of its object through the sprites of its atlas that share a name prefix, in name order. A
// run that does not loop stays on its last frame; with no matching sprite nothing happens.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

struct AtlasSprite;

class SpriteAnimation final : public Behaviour {
public:
    static void Describe(Type<SpriteAnimation>& type);

    void SetPrefix(std::string_view prefix);
    int FrameCount() const;
    bool IsPlaying() const { return mPlaying; }

    void Play();
    void Pause();
    // Shows the first frame at once, and plays from there.
    void Rewind();

    void OnEnable() override;
    void OnUpdate() override;
    void Validate() const override;

    int framesPerSecond = 30;
    bool loop = true;
    // Gives the widget each frame's own size.
    bool snap = false;

private:
    std::span<const AtlasSprite> Frames() const;
    void ShowFrame();

    std::string mPrefix;
    bool mPlaying = true;
    size_t mFrame = 0;
    float mFrameProgress = 0;
};

}  // namespace veldrane
