/*
 * Shows one of three parts over a cell and sizes its picture to what stands there. Show picks the
 * part from the bubble's type and ShowOnly hides the other two. For wood, ice and round bubbles a
 * Fit says how long one side must be and where the picture sits. Apply turns that into the
 * widget's size and position, so the picture is set before Apply measures it.
 */
#include "puzzle/shooter/GuideAreaHandler.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleSprite.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/level/BubbleKinds.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

// By shape code.
constexpr std::array<std::string_view, 5> ArrayWoodAlpha{"png/WOOD-BLOCK-Alpha", "png/WOOD-BLOCK-Alpha",
                                                         "png/WOOD-BLOCK-1-Alpha", "png/WOOD-BLOCK-2-Alpha",
                                                         "png/WOOD-BLOCK-Alpha"};
constexpr std::array<std::string_view, 4> ArrayIceCubeAlpha{"png/ICE-BIG-LARGE-Alpha", "png/ICE-BIG-TRIANGLE-Alpha",
                                                            "png/ICE-BIG-DIAMOND-Alpha", "png/ICE-BIG-LARGE-Alpha"};
constexpr int kDepth = 12;

const RegisteredType<GuideAreaHandler> kGuideAreaHandlerType;

// The length that one side of the picture is scaled to, and where the picture sits.
struct Fit {
    // The width, or the height when isHeight is set; the other side follows in proportion.
    float length = 0;
    Vec2 offset{0};
    bool isHeight = false;
    // Used for both sides; OneCell rounds up where the other fits round down.
    int (*round)(float) = FloorToInt;
};

float RowHeight() { return BubblesFooter::coordinate.SizeY(); }

Fit OneCell() { return {.length = BubblesFooter::PixelSizeF * BubblesFooter::zoom + 16, .round = CeilToInt}; }

// With a pitch of 61, shape 2 is 142 wide and sits 30 to the right, half a pitch rounded down.
// Codes without a case, such as 0 and 1, take the size of one cell.
Fit WoodFit(int shape) {
    const float pitch = BubblesFooter::PixelF;
    switch (shape) {
        case 2: return {pitch * 2 + 20, {std::floor(pitch * 0.5f), 0}};
        case 3: return {pitch * 2 + 16, {0, std::floor(pitch * 0.5f * Coordinate::kRowPitch)}};
        case 4: return {36 + RowHeight() * 3};
        default: return OneCell();
    }
}

// With a row height of 50, shape 1 is 124 wide and moved by -25 in y. Shape 2 is measured by its
// height instead, here 158.
Fit IceFit(int shape) {
    const float pitch = BubblesFooter::PixelF;
    switch (shape) {
        case 1: return {RowHeight() * 2 + 24, {0, std::ceil(RowHeight() * -0.5f)}};
        case 2: return {8 + RowHeight() * 3, {std::floor(pitch * 0.5f), 0}, true};
        case 3: return {48 + RowHeight() * 3};
        default: return {pitch + 20};
    }
}

// Gives the scale from the picture's own size.
float Apply(Widget& widget, const Fit& fit) {
    // The widget may still have the size of its last use, so it goes back to the picture's own
    // size before it is measured.
    widget.GetTransform().SetLocalScale(Vec3(1));
    widget.MakePixelPerfect();
    widget.SetDepth(kDepth);
    const Vec2 size(widget.Width(), widget.Height());
    // A length of 150 on a picture of 100 by 50 gives 1.5, so 150 by 75. The lower limit of 1
    // avoids a division by zero.
    const float scale = fit.length / std::max(fit.isHeight ? size.y : size.x, 1.0f);
    widget.SetSize(fit.round(scale * size.x), fit.round(scale * size.y));
    widget.GetTransform().SetLocalPosition({fit.offset, 0});
    return scale;
}

}  // namespace

void GuideAreaHandler::Describe(Type<GuideAreaHandler>& type) { type.Base<Behaviour>(); }

GuideAreaHandler* GuideAreaHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<GuideAreaHandler>(parent, "addons/pembas/GuideArea");
}

void GuideAreaHandler::OnCreate() {
    mGuideArea = K2UIPrefs::GO_FindCall_X(GetGameObject(), "BBL");
    mGuideBBL = K2UIPrefs::GO_FindCall_X(GetGameObject(), "BBL-00");
    mGuideAreaEmpty = K2UIPrefs::GO_FindCall_X(GetGameObject(), "Empty");
    if (mGuideArea) mBalloon = mGuideArea->GetComponent<WdgtLazyTexture>();
    if (mGuideBBL) mGuideX = mGuideBBL->GetComponent<SpriteWidget>();
}

// For wood and ice, c is a shape code that picks both the picture and the fit.
void GuideAreaHandler::Show(const BubbleData::Bubble* bubble) {
    if (!bubble) return ShowOnly(mGuideAreaEmpty);
    if (BubbleKinds::IsWoodBubble(bubble->t)) return SetWoodSprite(bubble->c);
    if (BubbleKinds::IsIceCubeBubble(bubble->t)) return SetIceCubeSprite(bubble->c);
    MakeSprite(*bubble);
}

void GuideAreaHandler::ShowOnly(const Ref<GameObject>& shown) {
    for (const Ref<GameObject>& part : {mGuideArea, mGuideBBL, mGuideAreaEmpty}) {
        if (part) part->SetActive(part == shown);
    }
}

void GuideAreaHandler::MakeSprite(const BubbleData::Bubble& bubble) {
    ShowOnly(mGuideBBL);
    if (!mGuideX) return;
    const bool isLarge = BubbleKinds::IsLargeBalloon(bubble.t);
    const float scale = Apply(*mGuideX, isLarge ? Fit{32 + RowHeight() * 3} : OneCell());
    // Has to follow Apply, which puts the widget at the fit's offset, here zero. A scale of 1.2
    // gives -2, since ceil takes -2.4 towards zero.
    if (isLarge) mGuideX->GetTransform().SetLocalPosition({0, std::ceil(-2 * scale), 0});
}

void GuideAreaHandler::SetWoodSprite(int shape) {
    ShowOnly(mGuideArea);
    if (!mBalloon) return;
    mBalloon->SetFileUri(BubbleSprite::NameIn(ArrayWoodAlpha, shape));
    Apply(*mBalloon, WoodFit(shape));
}

void GuideAreaHandler::SetIceCubeSprite(int shape) {
    ShowOnly(mGuideArea);
    if (!mBalloon) return;
    mBalloon->SetFileUri(BubbleSprite::NameIn(ArrayIceCubeAlpha, shape));
    Apply(*mBalloon, IceFit(shape));
}

}  // namespace veldrane
