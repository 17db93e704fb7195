// Fitting the board to the screen. Its measures are even numbers, so that halves fall on whole pixels.
#include "luahost/frames/K2UI2DParent.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"
#include "puzzle/board/CrossBoard.h"
#include "ui/scroll/K7UIScrollObjects.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

// Neighbouring bubbles overlap by this much.
constexpr int kOverlap = 4;
// Above and below the drawing area.
constexpr int kMargin = 2;
// Kept free for the shooter, besides BubblesFooter::rows.
constexpr int kShooterHeight = 80;
constexpr Vec3 kUnscrolledOffset{0, -32, 0};
// Takes off what the way through world space added, so that a marker at 600 is not floored to 599.
constexpr float kMarkerSteps = 100;

// The lowest bit is set for negative odd numbers too, so these round by direction and not towards
// zero: -451 goes down to -452, and UpToEven takes it to -450.
constexpr int DownToEven(int value) { return value - (value & 1); }
constexpr int UpToEven(int value) { return value + (value & 1); }

float HeightIn(const Transform* space, const GameObject& marker) {
    const Vec3 position = marker.GetTransform().Position();
    return std::round((space ? space->InverseTransformPoint(position) : position).y * kMarkerSteps) / kMarkerSteps;
}

}  // namespace

void CrossBoard::OnCreate() {
    if (editorBoard) mEditControl = editorBoard->GetComponent<Widget>();
    mScroll = GetComponent<K7UIScrollObjects>();
    mSticker = StretchedSticker::Of(Container);
    if (!mSticker) return;
    if (mSticker->GetIsStarted()) {
        DoSticker();
    } else {
        // The layout is computed from the sticker's raw size, so it waits until the sticker has
        // been stretched.
        mSticker->AddOnAfterStretched(*this, [this] { DoSticker(); }, mSticker->runOnlyOnce);
    }
}

// Computes every measure of the board from the two height markers and the stretched container. The
// steps build on each other: the size comes first, then the cell, then the drawing area, and the
// transforms and the scroll view last.
void CrossBoard::DoSticker() {
    if (!mSticker) mSticker = StretchedSticker::Of(Container);
    if (!mSticker || !mEditControl) return;

    const float top = HeightIn(GetTransform().Parent(), *topPosition);
    const float bottom = HeightIn(GetTransform().Parent(), *bottomPosition);
    const Vec3 scale = Container->GetTransform().LocalScale();
    const float width = std::min(scale.x * static_cast<float>(mSticker->rawWidth()),
                                 K2UI2DParent::kWidestShape * scale.y * static_cast<float>(mSticker->rawHeight()));
    // With markers at 600 and -301 the height of 901 becomes 902, and mDrawTop3, the middle of the
    // area, becomes 600 - 451 = 149, made even as 150.
    mDrawWidth = DownToEven(RoundToInt(width));
    mDrawHeight = UpToEven(CeilToInt(top - bottom));
    mDrawTop3 = UpToEven(FloorToInt(top) - mDrawHeight / 2);

    const auto columns = static_cast<float>(BubblesFooter::coordinate.mWidth);
    // A width of 640 over 11 columns gives 58.2, then 59, then 60 for the cell, and 56 for PixelF
    // once the overlap is off.
    const int cell = UpToEven(CeilToInt(static_cast<float>(mDrawWidth) / columns));
    BubblesFooter::PixelSizeF = BubblesFooter::k_PixelSizeF = static_cast<float>(cell);
    BubblesFooter::PixelF = BubblesFooter::k_PixelF = static_cast<float>(cell - kOverlap);

    // The lower marker as seen from mDrawTop3: -301 - 150 = -451. The drawing area then starts at
    // -450 plus the margin, which is -448.
    const int floorY = CeilToInt(bottom - static_cast<float>(mDrawTop3));
    mDrawArea = {-mDrawWidth / 2, UpToEven(floorY) + kMargin, mDrawWidth, mDrawHeight - 2 * kMargin};
    mDrawFirstY = DownToEven(mDrawArea.y + (cell - kOverlap) * BubblesFooter::rows + kShooterHeight);
    mDrawParentOrigPosition = {0, mDrawTop3, 0};
    mDrawOrigOffset = kUnscrolledOffset;

    TopSticker->GetTransform().SetLocalPosition(mDrawParentOrigPosition);
    // Half a cell above the floor: with a cell of 60, -451 + 30 = -421, made even as -422.
    GetTransform().SetLocalPosition({0, DownToEven(floorY + cell / 2), 0});
    if (leftPosition) leftPosition->GetTransform().SetLocalPosition({mDrawWidth / 2 - cell / 2, 0, 0});
    // Has to follow the measures above, since the clip region is cut from mDrawWidth and
    // mDrawHeight.
    FitScrollView();
    topPosition->SetActive(false);
    bottomPosition->SetActive(false);
}

void CrossBoard::FitScrollView() {
    if (!mScroll) return;
    mScroll->Init();
    K7UIScrollView* view = mScroll->ScrollView().Get();
    if (!view) return;
    if (Panel* panel = view->panel()) panel->SetBaseClipRegion({0, 0, mDrawWidth, mDrawHeight});
    view->SaveBasePosition();
    view->RestrictWithinBounds(false);
}

// Null when the board has no scroll object or that object has no view.
Panel* CrossBoard::GetScrollPanel() const {
    const K7UIScrollView* view = mScroll ? mScroll->ScrollView().Get() : nullptr;
    return view ? view->panel() : nullptr;
}

}  // namespace veldrane
