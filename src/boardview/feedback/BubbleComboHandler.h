// The score that pops up over a burst or fallen bubble, floats away and returns itself to its pool.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Label;

class BubbleComboHandler final : public Behaviour {
public:
    static void Describe(Type<BubbleComboHandler>& type);
    static BubbleComboHandler* Create(GameObject* parent);
    // Creates, names, places and plays a popup of that many points.
    static void Show(GameObject* parent, const Vec3& position, int points);
    // Makes the glyphs that popups under `parent` may show, so that the first of them makes none: for a screen's
    // load, before play.
    static void PrepareGlyphs(GameObject* parent);

    // Place the popup first: it rises from where it is.
    void SetData(std::string_view message);

    void OnCreate() override;

private:
    Ref<Label> mComboText;
};

}  // namespace veldrane
