/*
 * Lays one picture of ice over a group of cells. The record's c selects both the picture and the
 * way it is fitted, so the two must agree; the sizes are derived from the board's cell measures.
 */
#include "boardview/decorations/IceCubeBubbleHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSprite.h"
#include "luahost/scene/K2UIPrefs.h"
#include "puzzle/board/BubblesFooter.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<IceCubeBubbleHandler> kIceCubeBubbleHandlerType;

// The order matters: the switch compares these values, 0 to 3, with the record's c.
enum IceShape { Single, Triangle, Diamond, Hexagon };

}  // namespace

void IceCubeBubbleHandler::Describe(Type<IceCubeBubbleHandler>& type) { type.Base<Behaviour>(); }

IceCubeBubbleHandler* IceCubeBubbleHandler::Create(GameObject* parent) {
    return PrefabPoolExtensions::Spawn<IceCubeBubbleHandler>(parent, "addons/pembas/IceCubeBubble");
}

void IceCubeBubbleHandler::OnCreate() { mIceCube = K2UIPrefs::FindCallLazySprite(GetGameObject(), "BBL"); }

void IceCubeBubbleHandler::SetSprite(const BubbleData::Bubble& bubbleInfo) {
    WdgtLazyTexture& ice = *mIceCube;
    ice.SetFileUri(BubbleSprite::NameIn(BubbleSprite::mIceCubeName, bubbleInfo.c));
    ice.SetAspectSource(AspectSource::Free);
    ice.MakePixelPerfect();
    // Clears the offset that an earlier shape may have left, as Single and Hexagon set none.
    ice.GetTransform().ResetLocal();

    const float column = BubblesFooter::PixelF;
    const float row = BubblesFooter::coordinate.SizeY();
    switch (bubbleInfo.c) {
        case Single: FitWidth(ice, column, Rounding::Down); break;
        case Triangle:
            // Half-cell offsets are rounded towards zero: a row of 35 would give ceil(-17.5) = -17
            // here, and a column of 41 would give floor(20.5) = 20 for Diamond.
            ice.GetTransform().SetLocalPosition({0, std::ceil(-0.5f * row), 0});
            FitWidth(ice, 2 * column - 10, Rounding::Down);
            break;
        case Diamond:
            ice.GetTransform().SetLocalPosition({std::floor(0.5f * column), 0, 0});
            FitHeight(ice, 3 * row, Rounding::Down);
            break;
        case Hexagon: FitWidth(ice, 3 * row, Rounding::Down); break;
        default: break;
    }
}

}  // namespace veldrane
