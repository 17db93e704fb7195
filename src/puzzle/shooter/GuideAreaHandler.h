// The pooled highlight on one cell that the loaded booster would hit, in the outline of whatever stands there.
#pragma once

#include "platform/scene/Behaviour.h"
#include "puzzle/level/BubbleData.h"

namespace veldrane {

class SpriteWidget;
class WdgtLazyTexture;

class GuideAreaHandler final : public Behaviour {
public:
    static void Describe(Type<GuideAreaHandler>& type);
    static GuideAreaHandler* Create(GameObject* parent);

    void OnCreate() override;
    // Null is an empty cell.
    void Show(const BubbleData::Bubble* bubble);

private:
    void ShowOnly(const Ref<GameObject>& shown);
    void MakeSprite(const BubbleData::Bubble& bubble);
    void SetWoodSprite(int shape);
    void SetIceCubeSprite(int shape);

    // For wood and ice, for round bubbles, and for an empty cell.
    Ref<GameObject> mGuideArea;
    Ref<GameObject> mGuideBBL;
    Ref<GameObject> mGuideAreaEmpty;
    Ref<WdgtLazyTexture> mBalloon;
    Ref<SpriteWidget> mGuideX;
};

}  // namespace veldrane
