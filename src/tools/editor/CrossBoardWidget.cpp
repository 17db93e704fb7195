#include "tools/editor/CrossBoardWidget.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "puzzle/board/BubblesFooter.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<CrossBoardWidget> kCrossBoardWidgetType;

}  // namespace

void CrossBoardWidget::Describe(Type<CrossBoardWidget>& type) { type.Base<Behaviour>(); }

CrossBoardWidget* CrossBoardWidget::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<CrossBoardWidget>(parent, kTemplate);
}

void CrossBoardWidget::OnCreate() {
    if (Transform* circle = GetTransform().Find("circle01")) {
        mCircle = circle->GetGameObject().GetComponent<WdgtLazyTexture>();
    }
    if (mCircle) mCircle->SetAspectSource(AspectSource::Free);
}

void CrossBoardWidget::SetData() {
    if (!mCircle) return;
    mCircle->SetFileUri(kCircleTexture);
    mCircle->SetAlpha(kCircleAlpha);
    const int size = static_cast<int>(BubblesFooter::PixelSizeF);
    mCircle->SetSize(size, size);
}

}  // namespace veldrane
