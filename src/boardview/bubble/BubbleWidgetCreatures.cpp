// The creatures that a carrier bubble wears, each drawn above the carrier and sized in cells.
#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/creatures/CatAIHandler.h"
#include "boardview/creatures/DogAIHandler.h"
#include "boardview/creatures/FireflyAIHandler.h"
#include "boardview/creatures/OwlAIHandler.h"
#include "boardview/creatures/SnakeAIHandler.h"
#include "boardview/creatures/SparrowAIHandler.h"
#include "boardview/creatures/SpiderAIHandler.h"
#include "boardview/creatures/TreeDemonAIHandler.h"
#include "boardview/creatures/WormAIHandler.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/board/BubblesFooter.h"

namespace veldrane {
namespace {

// Steps above the carrier's main sprite.
constexpr int kCreatureStep = 6;

// The extra is in pixels and is added after the multiplication, so it doesn't grow with the number
// of cells: Cells(3, -10) is three bubble sizes less 10 pixels.
float Cells(float cells, float extra = 0) { return cells * BubblesFooter::PixelSizeF + extra; }

}  // namespace

// The shared last part of the SetCreate…AI methods. A null creature leaves the bubble as it was,
// with mBubbleEtc untouched. Otherwise mBubbleEtc takes the creature's object, as Wear does for
// other decorations.
void BubbleWidget::WearCreature(EntityAIHandler* creature, float size) {
    if (!creature) return;
    creature->SetSpriteDepth(MainDepth() + kCreatureStep);
    creature->mBubbleParent = this;
    mBubbleEtc = creature->GetGameObject();
    // The scale is worked out from the sprite's own width. A creature without a sprite passes 0,
    // so ScaleToFit has to cope with that length.
    const int width = creature->mSprite ? creature->mSprite->Width() : 0;
    creature->GetTransform().SetLocalScale(Vec3(ScaleToFit(size, width)));
    creature->GetTransform().SetLocalPosition(Vec3(0));
    // Last on purpose: by now the creature has its depth, its parent bubble, its scale and its
    // place.
    creature->Reset();
}

// Each factory gets the bubble's own object, and its result goes on unchecked because WearCreature
// tests for null.
void BubbleWidget::SetCreateCatAI() { WearCreature(CatAIHandler::Create(&GetGameObject()), Cells(1.8f)); }
void BubbleWidget::SetCreateDogAI() { WearCreature(DogAIHandler::Create(&GetGameObject()), Cells(2)); }
void BubbleWidget::SetCreateWormAI() { WearCreature(WormAIHandler::Create(&GetGameObject()), Cells(3)); }
void BubbleWidget::SetCreateSparrowAI() { WearCreature(SparrowAIHandler::Create(&GetGameObject()), Cells(2)); }
void BubbleWidget::SetCreateTreeAI() { WearCreature(TreeDemonAIHandler::Create(&GetGameObject()), Cells(3, -10)); }
void BubbleWidget::SetCreateOwlAI() { WearCreature(OwlAIHandler::Create(&GetGameObject()), Cells(3)); }
void BubbleWidget::SetCreateFireflyAI() { WearCreature(FireflyAIHandler::Create(&GetGameObject()), Cells(2, 16)); }
void BubbleWidget::SetCreateSnakeAI() { WearCreature(SnakeAIHandler::Create(&GetGameObject()), Cells(3)); }
void BubbleWidget::SetCreateSpiderAI() { WearCreature(SpiderAIHandler::Create(&GetGameObject()), Cells(2, 16)); }

}  // namespace veldrane
