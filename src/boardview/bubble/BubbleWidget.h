// The scene object of one board item: every bubble, cover, spawner, creature carrier and shooter bubble on screen is a
// pooled instance. It shows its record and plays what the puzzle decides; it knows no rule, and never recycles itself.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "puzzle/level/BubbleKinds.h"

#include <vector>

namespace veldrane {

class Animator;
class CreatorBubbleHandler;
class EntityAIHandler;
class ItemBubbleHandler;
class MatchAnimationHandler;
class SpawnTicket;
class SpriteWidget;
class TailParticleHandler;
class WaterBalloonHandler;

class BubbleWidget final : public Behaviour {
public:
    // Called once at the end of a scoring routine, with the points earned. May be empty.
    using ReturnPoint = std::function<void(BubbleWidget& bubble, int points)>;

    // World units per second, and per second squared.
    static constexpr float DropSpeed0 = 0.64f;
    static constexpr float DropGravity = 3.2f;

    static void Describe(Type<BubbleWidget>& type);

    // Null when the pool has none to give. The caller names the object and calls SetData.
    static BubbleWidget* Create(GameObject* parent);
    // The backdrop of a level's new element on the map.
    static GameObject* CreateShell(GameObject* parent);

    // ---- The record and the look ----

    // Takes a copy of the record and builds the look. The state `Copy` also plays the copy effect.
    void SetData(const BubbleData::Bubble& info, BubbleState initState, int depth);
    // Rebuilds the look after the record's colour or type was edited.
    void DoDataExchange();
    // Decorations already built keep their depths.
    void SetDepthOffset(int value);
    void ParentHasChanged();
    // Back to the record's cell and to the state `Stay`.
    void SetReStayPosition();
    // Shows the ice texture of the current `mBrokenState`.
    void SetIceLongstop();
    void InitSprite();
    void InitBubbleEtc();
    void InitAnimator();
    void StartTail();
    void StopTail();

    int GetPopScore() const { return mMatchScore; }
    int GetDropScore() const { return mDropScore; }
    BlockPoint GetIsPoint() const { return mBubbleInfo.Point(); }
    bool GetIsStay() const { return mBubbleState == BubbleState::Stay; }
    bool GetIsMatch() const { return mBubbleState == BubbleState::Match; }
    bool GetIsLink() const { return mBubbleState == BubbleState::Link; }
    bool GetIsUnlink() const { return mBubbleState == BubbleState::Unlink; }
    bool GetIsFly() const { return mBubbleState == BubbleState::Fly; }
    bool GetIsNormal() const { return mBubbleInfo.t == BubbleType::Normal; }
    bool GetIsItemSpecial() const { return BubbleKinds::IsItemBubble(mBubbleInfo.t); }
    bool GetIsRocketBubble() const { return mBubbleInfo.t == BubbleType::Rocket; }
    bool GetIsColorBottle() const { return mBubbleInfo.t == BubbleType::ColorBottle; }
    bool GetIsColorMine() const { return mBubbleInfo.t == BubbleType::ColorMine; }
    bool GetIsGhostDisable() const { return mBubbleInfo.t == BubbleType::GhostDisable; }
    bool GetIsLargeBalloonBoxing() const { return mBubbleInfo.t == BubbleType::BoxingLargeBalloon; }
    bool GetIsWoodBoxing() const { return mBubbleInfo.t == BubbleType::BoxingWood; }
    bool GetIsIceBoxing() const { return mBubbleInfo.t == BubbleType::BoxingIceCube; }
    bool GetIsBossAIBoxing() const { return mBubbleInfo.t == BubbleType::BoxingAI; }
    // The id of every tween that moves or scales this bubble.
    const std::string& GameObjectUniqueIDStr() const { return mTweenId; }
    static float GetIsShootScale();
    // That component of the decoration or creature; null when there is none.
    template <class T>
    T* Decoration() const {
        return mBubbleEtc ? mBubbleEtc->GetComponent<T>() : nullptr;
    }

    // ---- Routines ----
    // The caller starts them on the puzzle controller, in the call that makes them. One whose bubble has gone back to
    // the pool meanwhile, as in a level load, ends without a report.

    Routine CoAnimationMatch(float offsetTime, bool isScore, int matchColor, ReturnPoint returnPoint);
    Routine CoAnimationCloud(float offsetTime, int efxSoundIndex, bool isScore, ReturnPoint returnPoint);
    Routine CoAnimationLeaves(float offsetTime, int efxSoundIndex, bool isScore, ReturnPoint returnPoint);
    Routine CoAnimationIceCube(float offsetTime, int efxSoundIndex, bool isScore, ReturnPoint returnPoint);
    Routine CoAnimationSpecialMatch(float offsetTime, bool isScore, ReturnPoint returnPoint);
    Routine CoAnimationCoverMatch(float offsetTime, bool isScore, ReturnPoint returnPoint);
    Routine CoAnimationEtc(float offsetTime, bool isScore, ReturnPoint returnPoint);
    // Collects the bubble. Always reports 0 points.
    Routine CoAnimationOvergo(int efxSoundIndex, bool isScore, ReturnPoint returnPoint);
    // The positions, start and landing, are local to the drop layer, under which the caller has put the widget.
    Routine CoAnimationDrop(float offsetTime, float animationTime, Vec3 position1, Vec3 position2,
                            ReturnPoint returnPoint);
    // The bonus flight of a move left over at the end of a level.
    Routine CoClearAnimation(int efxSoundIndex, int clearIndex, ReturnPoint returnPoint);
    Routine CoChangeMorphBubble(float offsetTime, int color);
    Routine CoAnimationMoveCreator(float delay);
    Routine CoAppearBubble(std::function<void()> callback, float FloatShooterScale);
    Routine CoDisappearBubble(std::function<void()> callback);
    // Flies through the local points and settles in the record's cell.
    Routine CoFly(std::vector<Vec3> path);

    // ---- Immediate changes ----

    void CoChangeSpikeBubble();
    void CoChangeGhostBubble();
    void CoChangeFlowParticle(bool isActive);
    // A new cover has no entrance of its own: nothing is shown and nothing called.
    void AnimationCreateCover(int /*type*/, const std::function<void()>& /*OnComplete*/) {}

    // ---- The fall ----

    void InitParabola(float Speed);
    // Seconds to hop up and then fall S board pixels. NaN for a landing higher than the hop reaches.
    static float GetDropTime(float S);
    void InitDropObjAI();

    // ---- Effects at the bubble; each is skipped when its template cannot be spawned ----

    void AnimationCopy();
    void AnimationLightningCrash();
    void AnimationWaterBombPang();
    void AnimationBloodFillPang();
    void AnimationColorBottleCrash();
    void AnimationBurningBig();
    void AnimationBurningSmall();
    void AnimationCloudSmall();
    void AnimationJuiceSmall();
    void AnimationDropSmall();
    void AnimationIceCube();
    void AnimationStorm();
    void AnimationWood();
    void AnimationRainbow();
    void AnimationLeavesCrash();
    void AnimationColorMineTrail();
    void AnimationFruitBoxEffect();
    // Flies a collectable to its counter, and raises its event on arrival.
    void AnimationItemCrash();
    static void CoAnimationItemCrashCompleteFunc(int bubbleType);
    static void FadeOut(SpriteWidget& sprite, float duration);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    // The one record of this item: the board edits it here, and then calls DoDataExchange.
    BubbleData::Bubble mBubbleInfo;
    BubbleState mBubbleState = BubbleState::Stay;
    BrokenState mBrokenState = BrokenState::Full;
    // The bubble whose hit caused this one's match.
    Ref<BubbleWidget> mHitBubble;
    // The creature that holds this bubble.
    Ref<EntityAIHandler> mBossAIObj;
    int matchedColor = -1;
    // Seconds before this bubble's pop, so that a group bursts in waves.
    float effectTime = 0;
    int mMatchScore = 0;
    int mDropScore = 0;
    // On a placeholder of a multi-cell bubble, the cell of its owner.
    BlockPoint mBoxingPoint;

    // Where effects and score popups are spawned.
    Ref<GameObject> mEffectBoard;
    Ref<GameObject> mGoodJobEtc;
    // The main sprite, the fusion ring and the morph bubble's core, each with its depth in the template.
    Ref<SpriteWidget> mBubbleSprite;
    Ref<SpriteWidget> mBubbleSprite2;
    Ref<SpriteWidget> mBubbleInSpr;
    int mDepthSprite = 0;
    int mDepthSprite2 = 0;
    int mDepthInSpr = 0;
    int mDepthOffset = 0;
    // The decoration or creature of the current type; a wing's or a spawner's is held by its `animator` instead.
    Ref<GameObject> mBubbleEtc;
    Ref<Animator> animator;
    Ref<TailParticleHandler> tailParticle;

private:
    // What caused a pop, noted when its routine starts: by the time that it plays, the hitter may be in another use.
    struct Hit {
        int type;
        Vec3 from;
        BubbleState state;
    };
    // Plays the effect of a pop, and gives the seconds to wait before the score.
    using PopEffect = std::function<float(const Hit& hit)>;

    std::array<SpriteWidget*, 3> Sprites() const;
    int MainDepth() const { return mDepthSprite + mDepthOffset; }
    int RingDepth() const { return mDepthSprite2 + mDepthOffset; }
    int InnerDepth() const { return mDepthInSpr + mDepthOffset; }
    bool IsWood() const { return IsOneOf<BubbleType::Wood, BubbleType::BoxingWood>(mBubbleInfo.t); }
    void ChooseEffectLayers();

    // The look.
    void BuildLook();
    SpriteWidget& ShowMainSprite(std::string_view name);
    void HideMainSprite();
    // The type's own sprite and nothing more.
    void SetPicture(float width, int depth);
    void SetNormal();
    void SetMorph();
    void SetWood();
    void SetLargeBalloon();
    void SetRope();
    void SetRotaryWheel();
    void SetLeaves();
    void SetGhost();
    // Makes it the widget's `mBubbleEtc`; false for null.
    bool Wear(Component* decoration, std::string name);
    bool WearWater(WaterBalloonHandler* water, std::string name);
    void SetItemBubble(ItemBubbleHandler* item);
    void SetIceCube();
    void SetCopy();
    void SetSpike();
    void SetSleepySpike();
    void SetLightning();
    void SetCloud();
    void SetColorMine();
    void SetWing();
    void SetCreator(CreatorBubbleHandler* creator);
    void SetItemBomb();
    void SetItemRocket();
    void SetGoldCoin();
    void SetFruitBoxBubble();
    void SetJuiceCupBubble();
    void SetWaterBomb();
    void SetWaterballoon();
    void SetWaterFog();
    // The creatures: each spawns its kind as the widget's decoration.
    void SetCreateCatAI();
    void SetCreateDogAI();
    void SetCreateWormAI();
    void SetCreateSparrowAI();
    void SetCreateTreeAI();
    void SetCreateOwlAI();
    void SetCreateFireflyAI();
    void SetCreateSnakeAI();
    void SetCreateSpiderAI();
    void WearCreature(EntityAIHandler* creature, float size);

    // Steps the routine for as long as this use of the widget lasts. The steps below count on it.
    Routine WhileInUse(Routine steps);

    // Pops.
    Routine CoPop(float offsetTime, PopEffect effect, bool isScore, ReturnPoint returnPoint);
    Routine CoMatch(float offsetTime, bool isScore, int matchColor, ReturnPoint returnPoint);
    Routine CoCollect(bool isHeard, bool isScore, ReturnPoint returnPoint);
    Hit CurrentHit() const;
    // True when the bubble survives the hit, in another colour.
    bool TakeNewColor(const Hit& hit, int matchColor);
    void GoOff(const Hit& hit);
    void BurstInBlast();
    void BurstByHitter(int hitType);
    MatchAnimationHandler* SpawnBurst(std::string_view name) const;
    void AnimationColorMineTrail(const Vec3& from);
    // Gives the points shown: none unless they are above 0.
    int ShowPoints(int points) const;

    // Motion.
    Routine CoFall(SpawnTicket use, float offsetTime, float fallTime, Vec3 start, float landingY,
                   ReturnPoint returnPoint);
    Routine CoBonusFlight(int soundId, ReturnPoint returnPoint);
    Routine CoFlyAlong(std::vector<Vec3> path);
    Routine CoFlap(float seconds);
    Routine CoMorph(float offsetTime, int color);
    void EndMoves();
    void SetFlapping(bool flapping);
    // Only a falling bubble gets a frame callback.
    void SetFalling(bool falling);

    // The key of its own tweens, whose text is hashed once.
    TweenKey TweenId() const { return {mTweenId, mTweenIdHash}; }

    std::string mTweenId;
    size_t mTweenIdHash = 0;
    Vec3 mVelocity{0};
    float mDropFall = 1;
    bool mParabolaAppear = false;
    // The local height at which the fall stops.
    float mDropPostion2 = -1;
};

}  // namespace veldrane
