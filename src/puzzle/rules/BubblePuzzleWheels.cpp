// Rotary wheels turn the ring of cells around them on a timer of their own, also in the middle of a turn.
#include "boardview/bubble/BubbleWidget.h"
#include "foundation/CoroutineTool.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/SpriteWidget.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/PuzzleSound.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

constexpr float kTurnSeconds = 0.3f;
constexpr float kTurnDegrees = -60;
constexpr float kWheelRows = 3;

void GlideToCell(BubbleWidget& bubble) {
    Tweens::Complete(bubble.GameObjectUniqueIDStr());
    Tweens::Kill(bubble.GetTransform());
    Tweens::LocalMove(bubble.GetTransform(), BubblesFooter::CellPosition(bubble.GetIsPoint()), kTurnSeconds)
        .SetSnapping();
}

}  // namespace

Routine BubblePuzzle::CoRotaryWheelPump() {
    while (mIsGameState != GAME_STATE::OVER) {
        co_yield CoroutineTool::waitForSeconds_3;
        if (mIsGameState != GAME_STATE::PLAY || grid->GetRotaryWheels().empty()) continue;
        SetRotaryWheelBubble();
        SetRotaryUnlinkBubbles();
    }
}

// Tests the square that has the object at its lower left corner.
bool BubblePuzzle::Overlaps(const Rect& area, const Transform& object, float side) const {
    const Vec3 corner = grid->GetStickerPosition(object);
    return area.Overlaps({corner.x, corner.y, side, side});
}

void BubblePuzzle::SetRotaryWheelBubble() {
    const float side = kWheelRows * BubblesFooter::coordinate.SizeY();
    bool hasTurned = false;
    // By index: a turn can take a wheel off the board.
    for (size_t i = 0; i < grid->GetRotaryWheels().size(); ++i) {
        BubbleWidget& wheel = *grid->GetRotaryWheels()[i];
        if (!Overlaps(mTouchCtrl.mTouchBoard, wheel.GetTransform(), side)) continue;
        CoRoundRotaryWheels(wheel);
        hasTurned = true;
    }
    if (hasTurned) BubbleSound::Play(PuzzleSound::kWheel);
}

void BubblePuzzle::CoRoundRotaryWheels(BubbleWidget& wheel) {
    PointList ring;
    BubblesFooter::GetClockwisePoints(wheel.GetIsPoint(), ring);
    BubbleList bubbles;
    BubbleList covers;
    BubbleList creators;
    for (const BlockPoint point : ring) {
        const bool hasSlot = grid->grid.HasSlot(point.x, point.y);
        // A cover or a spawner without a bubble has nothing to ride on. Left behind, a spawner would make bubbles
        // out of nothing.
        if (!grid->grid.Peek(point.x, point.y)) grid->RecycleCoverAndCreator(point);
        bubbles.Add(hasSlot ? std::exchange(grid->grid.At(point), nullptr) : nullptr);
        covers.Add(hasSlot ? std::exchange(grid->gridCover.At(point), nullptr) : nullptr);
        creators.Add(hasSlot ? std::exchange(grid->gridCreator.At(point), nullptr) : nullptr);
    }

    for (int i = 0; i < ring.Count(); ++i) {
        const BlockPoint next = ring[(i + 1) % ring.Count()];
        if (BubbleWidget* bubble = bubbles[i].Get()) {
            grid->SetRotaryToWheel(next, *bubble);
            GlideToCell(*bubble);
        }
        if (BubbleWidget* cover = covers[i].Get()) {
            grid->SetRotaryCoverToWheel(next, *cover);
            GlideToCell(*cover);
        }
        if (BubbleWidget* creator = creators[i].Get()) {
            grid->SetRotaryCreatorToWheel(next, *creator);
            GlideToCell(*creator);
        }
    }
    if (wheel.mBubbleSprite) {
        Tweens::LocalRotate(wheel.mBubbleSprite->GetTransform(), {0, 0, kTurnDegrees}, kTurnSeconds, RotateMode::Add);
    }
}

}  // namespace veldrane
