// The faint circle that marks a cell of the level editor's empty grid. A pooled instance of its template.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class WdgtLazyTexture;

class CrossBoardWidget final : public Behaviour {
public:
    static constexpr std::string_view kTemplate = "addons/pembas/CrossBoardWidget";
    static constexpr std::string_view kCircleTexture = "png/BBL-CIRCLE";
    static constexpr float kCircleAlpha = 0.6f;

    static void Describe(Type<CrossBoardWidget>& type);

    // At the parent's origin; null when the pool has none to give.
    static CrossBoardWidget* Create(GameObject* parent);
    // Shows the circle, one bubble wide.
    void SetData();

    void OnCreate() override;

    Ref<WdgtLazyTexture> mCircle;
};

}  // namespace veldrane
