// A banner that praises a good shot or warns of the moves left, and returns itself to its pool after a second.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/WidgetGeometry.h"

namespace veldrane {

class WdgtLazyTexture;

class Fx_COMPLIMENT final : public Behaviour {
public:
    static void Describe(Type<Fx_COMPLIMENT>& type);
    // The shape is a `COMPLIMENT` code.
    static Fx_COMPLIMENT* Create(GameObject* parent, int shape);
    // Shape 0 is five moves left, 1 is ten.
    static Fx_COMPLIMENT* CreateMovesLeft(GameObject* parent, int shape);

    // Place the banner first: it rises from where it is.
    void Play();
    // Around its place, in world units: all that it covers while it plays, grown and risen.
    Bounds Reach() const;

    void OnCreate() override;
    void OnEnable() override;

    // The picture, which callers may move within the banner.
    Ref<Transform> mComboTrans;

private:
    bool playOnAwake = false;
    Ref<WdgtLazyTexture> mComboTex;
};

}  // namespace veldrane
