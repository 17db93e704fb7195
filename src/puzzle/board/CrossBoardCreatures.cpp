// The board's side of the creatures: reaching one through the bubble that carries it, and the hit of a parked shot.
#include "assets/AssetBundleManager.h"
#include "boardview/bubble/BubbleWidget.h"
#include "boardview/creatures/EntityAIHandler.h"
#include "platform/render/Atlas.h"
#include "platform/widgets/SpriteAnimation.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/controls/Slider.h"
#include "puzzle/BubblePuzzle.h"
#include "services/GameDefine.h"

namespace veldrane {
namespace {

// By type, from the cat on.
constexpr std::array<std::string_view, 11> ATLAS_BossAI{
    "addons/atlas/CAT",    "addons/atlas/DOG", "addons/atlas/WORM",         "addons/atlas/BIRD",
    "addons/atlas/TREE2",  "addons/atlas/OWL", "addons/atlas/FIREFLY-idle", "addons/atlas/SNAKE",
    "addons/atlas/SPIDER", "addons/atlas/CAT", "addons/atlas/CAT"};
constexpr int kPortraitFps = 4;

}  // namespace

// The creature is a component of the bubble's mBubbleEtc object. Null means that there is no such
// object or that it carries no creature, so the callers test the result before they use it.
EntityAIHandler* CrossBoard::GetCreature(const BubbleWidget& bubble) {
    return bubble.mBubbleEtc ? bubble.mBubbleEtc->GetComponent<EntityAIHandler>() : nullptr;
}

// A cast also takes back the mark that BossAIBubble_CheckHitted sets on a creature within reach of
// a parked shot.
void CrossBoard::BossAIBubble_SpellCast(const BubbleWidget& bubble) {
    EntityAIHandler* creature = GetCreature(bubble);
    if (!creature) return;
    creature->SpellCast();
    creature->SetNeighborPark(false);
}

void CrossBoard::BossAIBubble_SkipCast(const BubbleWidget& bubble) {
    if (EntityAIHandler* creature = GetCreature(bubble)) creature->SkipCast();
}

void CrossBoard::BossAIBubble_InitBoard(const BubbleWidget& bubble) {
    if (EntityAIHandler* creature = GetCreature(bubble)) creature->InitBoard();
}

void CrossBoard::BossAIBubble_HideLifeBar(const BubbleWidget& bubble) {
    const EntityAIHandler* creature = GetCreature(bubble);
    if (creature && creature->mLifeBar) creature->mLifeBar->GetGameObject().SetActive(false);
}

// Tells whether the creature is dead after the hit, not whether the hit did anything: one that was
// dead before takes no hit and still gives true. A bubble without a creature gives false.
bool CrossBoard::BossAIBubble_Hitted(const BubbleWidget& bubble) {
    EntityAIHandler* creature = GetCreature(bubble);
    if (!creature) return false;
    if (!creature->IsDead()) creature->Hitted(GameDefine::attackSpin);
    return creature->IsDead();
}

bool CrossBoard::BossAIBubble_IsDead(const BubbleWidget& bubble) {
    const EntityAIHandler* creature = GetCreature(bubble);
    return creature && creature->IsDead();
}

// Hurts the creatures around the cell where the shot came to rest, and reports the dead ones. The
// neighbours of that cell are kept apart in firstRing because distance decides which creatures are
// hurt.
void CrossBoard::BossAIBubble_CheckHitted(const BubbleWidget* shooter) {
    // These two hurt through their reach instead.
    if (!shooter || IsBombBubble(shooter->mBubbleInfo.t) || IsRocketBubble(shooter->mBubbleInfo.t)) return;
    PointList firstRing;
    PointList area;
    BubblesFooter::GetNeighborPoints(shooter->GetIsPoint(), firstRing);
    BubblesFooter::GetNeighbor2Points(area, shooter->GetIsPoint(), 2);

    for (const BlockPoint point : area) {
        BubbleWidget* carrier = Get(point);
        EntityAIHandler* creature = carrier && IsBossAIBubble(carrier->mBubbleInfo) ? GetCreature(*carrier) : nullptr;
        if (!creature) continue;
        if (!creature->IsDead()) {
            // Next to the shot a HitRound of 1 is enough, further out it takes 2. So a creature
            // with 1 is hit from the neighbouring cell but not from two cells away.
            const bool isInReach = creature->HitRound() >= (firstRing.Contains(point) ? 1 : 2);
            creature->SetNeighborPark(isInReach);
            if (isInReach) BossAIBubble_Hitted(*carrier);
        }
        // Asked again after the hit instead of in an else branch, so that a creature killed just
        // now is reported as well as one that was dead before.
        if (creature->IsDead() && PC()) PC()->BossAIBubble_DeadGrid(*carrier);
    }
}

// The rewind comes last, so that the clip starts over with the new prefix, speed and loop setting
// already in place.
void CrossBoard::BossAIBubble_PlayAnimation(SpriteAnimation& animation, std::string_view prefix, bool isLoop, int fps) {
    animation.framesPerSecond = fps;
    animation.SetPrefix(prefix);
    animation.loop = isLoop;
    animation.Rewind();
}

void CrossBoard::BossAIBubble_LockFrame(SpriteAnimation& animation) {
    // Rewound before the pause, so that the animation is held at its start and not at the frame it
    // had reached.
    animation.Rewind();
    animation.Pause();
}

void CrossBoard::BossAIBubble_TutoFace(SpriteWidget& face, int bossType) {
    // The type's distance from BlackCat is the index: Snake, 2007, gives 7 and so the snake's
    // atlas. The subtraction is done in 64 bits, so it cannot overflow whatever number comes in.
    face.SetAtlas(Orlin::AssetBundleManager::Load<Atlas>(At(ATLAS_BossAI, int64_t{bossType} - BubbleType::BlackCat)));
    // Set even when an animation follows, so that a face without a SpriteAnimation still shows a
    // picture from the new atlas.
    face.SetSpriteName("idle-01");
    if (auto* animation = face.GetComponent<SpriteAnimation>()) {
        BossAIBubble_PlayAnimation(*animation, "idle-", true, kPortraitFps);
    }
}

}  // namespace veldrane
