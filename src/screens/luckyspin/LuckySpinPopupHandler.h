// The prize wheel of the lucky spin popup, on the popup's template. It spins, picks a segment by weight, lands on it
// and shows the prize; what was won reaches the scripts as events, and they credit it, offer another spin and close.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"

#include <array>
#include <span>

struct lua_State;

namespace veldrane {

class Label;
class SpriteWidget;
class WdgtLazyTexture;

class LuckySpinPopupHandler final : public Behaviour {
public:
    static constexpr int MAX_COUNT = 8;
    static constexpr int LIGHT_COUNT = 17;
    static constexpr float kSegmentDegrees = 360.0f / MAX_COUNT;
    static constexpr std::string_view libName = "LuckySpinPopup";

    static void Describe(Type<LuckySpinPopupHandler>& type);
    static void Register(lua_State* L);

    // ---- What the scripts call.

    // Fills the segments and gets the wheel ready for a first chance.
    void OnEnterPopup();
    // Idle spin, stop and close buttons, lights off, no prize.
    void SetLuckySpinState();
    // Hides the buttons and starts a round. A script error before the segments are filled.
    void ClickStop();
    // Hands the prize out once; a close with nothing to hand out closes at once.
    void ClickClaim();
    void ClickClosePopup();
    void SetIsSecondChance(bool secondChance) { mIsSecondChance = secondChance; }
    // Offers one more spin: the watch and close buttons.
    void SetSpinOneMore();

    // ---- The steps, for those who drive the wheel themselves.

    void SetItem();
    void DoDataExchange();
    void SetWheelSpinPopup();
    void StartRound();
    // A segment drawn by weight, or a script error when the weights add up to nothing.
    int GetRandomElement() const;
    // The first segment whose running sum of weights exceeds `r`, a draw from [0, sum).
    static int PickSegment(std::span<const int, MAX_COUNT> weights, int r);
    // Turns the wheel for this frame of a spin from `startAngle` through `rotation` degrees; true once it is over.
    bool UpdateRotation(float startAngle, float rotation, double startTime);
    // The forward turn of a spin: at least one and less than two full turns.
    static float SpinRotation(float startAngle, float targetAngle);
    // Before any frame of the spin: -2.08 at the start, 1 at the end.
    float SpinProgress(float share) const;
    void AnimationProbTwist(bool start);
    void FinishAnimation();
    void AnimationReward();
    void SetRewardItem();

    // The segment that the current round picked; -1 when there is none.
    int ForceReward() const { return mForceReward; }
    bool IsGain() const { return mIsGain; }
    bool IsSecondChance() const { return mIsSecondChance; }
    // The booster segments are 1, 3 and 5.
    static constexpr bool IsBoosterSegment(int segment) { return segment % 2 == 1 && segment != 7; }
    const std::string& ItemId(int segment) const { return itemIds.at(static_cast<size_t>(segment)); }
    int ItemCount(int segment) const { return itemCounts.at(static_cast<size_t>(segment)); }
    int ItemWeight(int segment) const { return probabilities.at(static_cast<size_t>(segment)); }

    void OnCreate() override;
    void OnDisable() override;

    Ref<GameObject> coinsBoard;
    Ref<GameObject> luckyReward;
    Ref<GameObject> wheel;
    Ref<GameObject> wheelCircle;
    Ref<GameObject> lightAni;
    Ref<GameObject> probeAni;
    Ref<GameObject> TopItem;
    Ref<GameObject> claimButton;
    Ref<GameObject> stopButton;
    Ref<GameObject> closeButton;
    Ref<GameObject> watchButton;

private:
    Routine CoPlay(float targetAngle, std::function<void()> onFinished);
    Routine CoAnimationMarquee();
    Routine CoClosePopup(bool isClose);
    Routine CoCoinAnimation();

    // The sum of the weights; a script error when it is nothing.
    int RequireSegments() const;
    void KillTweens();
    void SetLight(int index, bool on);
    void AllLightsOff();
    // Lua may have switched the popup off in the middle of an event.
    bool IsLive() const;

    Tween mLuckySpinTweener;
    Tween mProbTweener;
    // Seconds of the fast part of a spin, the steepness of its slowing down, and seconds in all.
    float mSpeedUpTime = 4;
    float mFriction = 3.2f;
    float mTotalTime = 10;
    int mForceReward = -1;
    // The player asked for the prize now: the spin takes its last frame.
    bool mIsGain = false;
    bool mIsSecondChance = false;

    std::array<int, MAX_COUNT> probabilities{};
    std::array<int, MAX_COUNT> itemCounts{};
    std::array<std::string, MAX_COUNT> itemSpriteNames;
    std::array<std::string, MAX_COUNT> itemIds;

    Ref<Label> mItemCount;
    Ref<WdgtLazyTexture> mItemTexture;
    std::array<Ref<SpriteWidget>, LIGHT_COUNT> mItemLightArray;
    Ref<WdgtLazyTexture> mTopItemTex;
};

}  // namespace veldrane
