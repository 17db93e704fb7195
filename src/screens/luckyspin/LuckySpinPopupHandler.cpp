/*
 * Runs a prize wheel whose prize is drawn before the wheel starts to slow down, so the spin only
 * plays towards a known angle. OnEnterPopup fills the segment arrays and labels and sets the wheel
 * idling; ClickStop needs those arrays and throws without them. StartRound draws the segment into
 * mForceReward and runs the spin beside the chasing lights, and the end of the spin shows the
 * prize. Claiming and closing share CoClosePopup, which uses mForceReward and mIsGain to report
 * the prize to the scripts once.
 */
#include "screens/luckyspin/LuckySpinPopupHandler.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/feedback/Fx_CoinRouteeHandler.h"
#include "foundation/CoroutineTool.h"
#include "foundation/GCOptimize.h"
#include "foundation/SharedList.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/text/Label.h"
#include "services/AudioSourceMgr.h"
#include "ui/textures/WdgtLazyTexture.h"

#include <cmath>

namespace veldrane {
namespace {

const RegisteredType<LuckySpinPopupHandler> kLuckySpinPopupHandlerType;

struct Segment {
    std::string_view id;
    int count;
    int weight;
    std::string_view picture;
};

// The order matters. The index selects the wheel's "coinItem-" child, counted from 1, and sets the
// angle at which the wheel stops, and CoCoinAnimation derives a booster's shape from it. The
// weights add up to 32, so the first segment comes up in 2 of 32 draws and the third in 7 of 32.
constexpr std::array<Segment, LuckySpinPopupHandler::MAX_COUNT> kSegments{{
    {"Coin", 50, 2, "addons/textures/STORE-06"},
    {"Rocket", 1, 2, "png/BBL-ITEM-ROCKET"},
    {"Coin", 25, 7, "addons/textures/STORE-04"},
    {"Bomb", 1, 3, "png/BBL-ITEM-BOMB"},
    {"Coin", 15, 7, "addons/textures/STORE-05"},
    {"Rainbow", 1, 5, "png/BBL-ITEM-RAINBOW"},
    {"Coin", 10, 3, "addons/textures/STORE-03"},
    {"Coin", 5, 3, "addons/textures/STORE-02"},
}};

constexpr std::string_view kLightOff = "LIGHT-01";
constexpr std::string_view kLightOn = "LIGHT-02";
constexpr std::string_view kGoldIcon = "addons/textures/ICON-GOLD";
constexpr std::string_view kMarquee = "CoAnimationMarquee";

constexpr int kSoundSpin = 703;
constexpr int kSoundReward = 701;
constexpr int kSoundFly = 516;

constexpr float kIdleTurnSeconds = 3;
constexpr float kWobbleSeconds = 0.3f;
constexpr float kWobbleLowDegrees = -15;
constexpr float kWobbleHighDegrees = -5;
// Degrees from the end at which the pointer settles, and at which the wheel snaps onto its target.
constexpr float kSettleDegrees = 2;
constexpr float kSnapDegrees = 0.2f;
constexpr float kRewardPopSeconds = 0.3f;
constexpr float kClaimDelaySeconds = 0.8f;

constexpr int kSegmentIconHeight = 64;
constexpr int kTopIconHeight = 64;
constexpr float kTopIconX = -74;
constexpr float kTopBoosterY = 6;

constexpr int kCoinShapes = 5;
constexpr float kFlightSeconds = 0.52f;
// Shifts the middle of the flight sideways, so that the coins fly in a curve.
constexpr Vec3 kFlightBow{-0.16f, 0, 0};

// Objects that the prefab leaves out are passed over.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string CountText(int count) { return "x" + GCOptimize::X_IntToString(count); }

}  // namespace

void LuckySpinPopupHandler::Describe(Type<LuckySpinPopupHandler>& type) {
    type.Base<Behaviour>()
        .Field("coinsBoard", &LuckySpinPopupHandler::coinsBoard)
        .Field("luckyReward", &LuckySpinPopupHandler::luckyReward)
        .Field("wheel", &LuckySpinPopupHandler::wheel)
        .Field("wheelCircle", &LuckySpinPopupHandler::wheelCircle)
        .Field("lightAni", &LuckySpinPopupHandler::lightAni)
        .Field("probeAni", &LuckySpinPopupHandler::probeAni)
        .Field("TopItem", &LuckySpinPopupHandler::TopItem)
        .Field("claimButton", &LuckySpinPopupHandler::claimButton)
        .Field("stopButton", &LuckySpinPopupHandler::stopButton)
        .Field("closeButton", &LuckySpinPopupHandler::closeButton)
        .Field("watchButton", &LuckySpinPopupHandler::watchButton);
}

void LuckySpinPopupHandler::OnCreate() {
    for (int k = 0; k < LIGHT_COUNT; ++k) {
        SpriteWidget* light = K2UIPrefs::FindCallSprite(lightAni, "t" + GCOptimize::X_IntToString(k + 1));
        mItemLightArray[static_cast<size_t>(k)] = light;
        if (!light) continue;
        light->SetSpriteName(kLightOff);
        light->MakePixelPerfect();
    }
    if (TopItem) {
        TopItem->SetActive(false);
        mTopItemTex = K2UIPrefs::FindCallLazySprite(TopItem, "COIN");
    }
    if (luckyReward) {
        luckyReward->SetActive(false);
        mItemCount = K2UIPrefs::FindCallText(luckyReward, "TEXT");
        mItemTexture = K2UIPrefs::FindCallLazySprite(luckyReward, "GOLD");
    }
}

void LuckySpinPopupHandler::OnDisable() { KillTweens(); }

bool LuckySpinPopupHandler::IsLive() const { return GetGameObject().ActiveInHierarchy(); }

// ---- Entering and the ready state

void LuckySpinPopupHandler::OnEnterPopup() {
    // The arrays come first, because DoDataExchange reads the pictures and counts from them.
    SetItem();
    DoDataExchange();
    SetLuckySpinState();
    mIsSecondChance = false;
}

void LuckySpinPopupHandler::SetItem() {
    for (size_t k = 0; k < kSegments.size(); ++k) {
        itemIds[k] = kSegments[k].id;
        itemCounts[k] = kSegments[k].count;
        probabilities[k] = kSegments[k].weight;
        itemSpriteNames[k] = kSegments[k].picture;
    }
}

void LuckySpinPopupHandler::DoDataExchange() {
    for (int k = 0; k < MAX_COUNT; ++k) {
        const GameObject* item = K2UIPrefs::GO_FindCall_X(wheelCircle, "coinItem-" + GCOptimize::X_IntToString(k + 1));
        if (!item) continue;
        if (auto* picture = item->GetComponent<WdgtLazyTexture>()) {
            picture->SetFileUri(itemSpriteNames[static_cast<size_t>(k)]);
            picture->MakePixelPerfect();
            // Set last, so that the fixed height is the one that stays, whatever size the picture
            // has.
            picture->SetHeight(kSegmentIconHeight);
        }
        if (Label* count = K2UIPrefs::FindCallText(item, "TEXT")) count->SetText(CountText(ItemCount(k)));
    }
}

void LuckySpinPopupHandler::SetLuckySpinState() {
    KillTweens();
    AllLightsOff();
    // -1 means that no prize has been drawn. CoClosePopup then has nothing to report and just
    // closes.
    mForceReward = -1;
    mIsGain = false;

    SetShown(TopItem, false);
    SetShown(luckyReward, false);
    SetShown(closeButton, true);
    SetShown(watchButton, false);
    SetShown(stopButton, true);
    SetShown(claimButton, false);
    if (!wheel) return;
    Transform& turning = wheel->GetTransform();
    turning.SetLocalRotation(Quat(1, 0, 0, 0));
    // The raw mode makes 360 degrees a full turn instead of no turn at all. With the linear ease
    // and the restart the idle spin has no visible seam.
    mLuckySpinTweener = Tweens::LocalRotate(turning, Vec3(0, 0, 360), kIdleTurnSeconds, RotateMode::Raw)
                            .SetEase(Ease::Linear)
                            .SetLoops(kLoopForever, LoopKind::Restart);
}

// Leaves mForceReward and mIsGain alone, so closing from here after a claim does not report the
// prize again.
void LuckySpinPopupHandler::SetSpinOneMore() {
    SetShown(TopItem, false);
    SetShown(luckyReward, false);
    SetShown(claimButton, false);
    SetShown(watchButton, true);
    SetShown(closeButton, true);
}

// Takes away all the buttons while the wheel spins, so that a prize already drawn cannot be
// claimed or closed early. FinishAnimation brings back the close button, and the claim button
// follows it.
void LuckySpinPopupHandler::SetWheelSpinPopup() {
    SetShown(TopItem, false);
    SetShown(luckyReward, false);
    SetShown(claimButton, false);
    SetShown(stopButton, false);
    SetShown(closeButton, false);
    SetShown(watchButton, false);
}

void LuckySpinPopupHandler::KillTweens() {
    mLuckySpinTweener.Kill();
    // The empty handles also tell AnimationProbTwist that no wobble is running.
    mLuckySpinTweener = {};
    mProbTweener.Kill();
    mProbTweener = {};
}

// ---- The lights

void LuckySpinPopupHandler::SetLight(int index, bool on) {
    SpriteWidget* light = mItemLightArray.at(static_cast<size_t>(index)).Get();
    if (!light) return;
    light->SetSpriteName(on ? kLightOn : kLightOff);
    light->MakePixelPerfect();
    light->MarkAsChanged();
}

void LuckySpinPopupHandler::AllLightsOff() {
    for (int k = 0; k < LIGHT_COUNT; ++k) SetLight(k, false);
}

// A run of lights that chases round, four lit at a time once it is under way.
Routine LuckySpinPopupHandler::CoAnimationMarquee() {
    constexpr int kLead = 3;
    PooledList<int> lit = SharedList<int>::GetList();
    int index = 0;
    const auto lightNext = [this, &lit, &index] {
        SetLight(index, true);
        lit->Add(index);
        index = (index + 1) % LIGHT_COUNT;
    };
    // The lead lights 0, 1 and 2 first. Each pass of the loop below then adds one and puts out the
    // oldest after the pause: 3 comes on, then 0 goes off.
    for (int step = 0; step < kLead; ++step) {
        lightNext();
        co_yield CoroutineTool::waitForSeconds_0_05;
    }
    // A stopped chase leaves its last lights on; AllLightsOff clears them before the next round.
    while (GetGameObject().ActiveInHierarchy()) {
        lightNext();
        co_yield CoroutineTool::waitForSeconds_0_05;
        SetLight((*lit)[0], false);
        lit->RemoveAt(0);
    }
}

// ---- A round

void LuckySpinPopupHandler::ClickStop() {
    // Checked before the buttons are hidden, so a throw leaves the popup as it was.
    RequireSegments();
    SetWheelSpinPopup();
    StartRound();
}

int LuckySpinPopupHandler::RequireSegments() const {
    int sum = 0;
    // Negative weights count as zero here and in PickSegment. The two must agree, or the draw
    // would not fit the running sum.
    for (const int weight : probabilities) sum += std::max(weight, 0);
    if (sum <= 0) throw ScriptError("LuckySpinPopup: the wheel has no segments yet; call ClickEnterPopup first");
    return sum;
}

int LuckySpinPopupHandler::GetRandomElement() const {
    return PickSegment(probabilities, Random::Range(0, RequireSegments()));
}

// Walks the running sum until it passes r, which should lie between 0 and the sum minus 1. With
// the weights 2, 2, 7, an r of 3 gives segment 1, since 4 is the first sum above 3, and an r of 4
// gives segment 2. A segment of weight zero adds nothing and is not picked that way.
int LuckySpinPopupHandler::PickSegment(std::span<const int, MAX_COUNT> weights, int r) {
    int running = 0;
    for (int k = 0; k < MAX_COUNT; ++k) {
        running += std::max(weights[static_cast<size_t>(k)], 0);
        if (running > r) return k;
    }
    // Reached only when r is not below the sum.
    return MAX_COUNT - 1;
}

void LuckySpinPopupHandler::StartRound() {
    // The idle turn has to stop first, or it would write the wheel's rotation against CoPlay.
    KillTweens();
    mForceReward = GetRandomElement();
    StartRoutine(CoPlay(static_cast<float>(mForceReward) * kSegmentDegrees, [this] { FinishAnimation(); }));
    AllLightsOff();
    // An earlier chase is stopped by its name, so that two never switch the same lights.
    StopRoutine(kMarquee);
    StartRoutine(kMarquee, CoAnimationMarquee());
}

float LuckySpinPopupHandler::SpinRotation(float startAngle, float targetAngle) {
    const float d = DeltaAngle(startAngle, targetAngle);
    // Turns forward by at least one full round and still ends on the target. From 90 to 135
    // degrees d is 45 and the turn 405; from 90 to 45 d is -45 and the turn 675.
    return d >= 0 ? d + 360 : d + 720;
}

float LuckySpinPopupHandler::SpinProgress(float share) const {
    const float c = mSpeedUpTime / mTotalTime;
    // Past the share c the rest of the way is eased out, more strongly the larger mFriction is.
    // With c = 0.2 and mFriction = 2, a share of 0.6 is halfway through the rest and gives 0.2 +
    // 0.8 * 0.75 = 0.8. A share of 1 gives the full turn.
    return c + (1 - c) * (1 - std::pow(1 - (share - c) / (1 - c), mFriction));
}

Routine LuckySpinPopupHandler::CoPlay(float targetAngle, std::function<void()> onFinished) {
    AudioSourceMgr::PlaySound(kSoundSpin);
    float startAngle = wheel ? EulerAngles(wheel->GetTransform().Rotation()).z : 0;
    // Brings the angle into the range from 0 to 360.
    if (startAngle < 0) startAngle += 360;
    const float rotation = SpinRotation(startAngle, targetAngle);
    const double startTime = Time::Now();
    AnimationProbTwist(true);
    while (!UpdateRotation(startAngle, rotation, startTime)) co_yield kNextFrame;
    // Runs even without a wheel object, because the spin then simply runs out its time.
    if (onFinished) onFinished();
}

bool LuckySpinPopupHandler::UpdateRotation(float startAngle, float rotation, double startTime) {
    // The angle is worked out from the time since the start and not added up frame by frame, so
    // slow frames do not lengthen the spin.
    const float share = std::clamp(static_cast<float>((Time::Now() - startTime) / mTotalTime), 0.0f, 1.0f);
    const float progress = SpinProgress(share);
    const float end = startAngle + rotation;
    float angle = startAngle + progress * rotation;
    const float dist = std::abs(angle - end);
    // Called on every frame of the last two degrees; after the first call the wobble is gone and
    // the others do nothing.
    if (dist < kSettleDegrees) AnimationProbTwist(false);
    // Lands exactly on the target instead of a fraction beside it, and ends the spin.
    if (dist < kSnapDegrees) angle = end;
    if (wheel) wheel->GetTransform().SetRotation(RotationAboutZ(angle));
    return dist < kSnapDegrees || progress >= 1;
}

void LuckySpinPopupHandler::AnimationProbTwist(bool start) {
    if (!probeAni) return;
    Transform& pointer = probeAni->GetTransform();
    if (start) {
        const float z = Random::Range(kWobbleLowDegrees, kWobbleHighDegrees);
        // Starts upright, so that the pointer swings between 0 and the random angle.
        pointer.SetLocalRotation(Quat(1, 0, 0, 0));
        mProbTweener = Tweens::LocalRotate(pointer, Vec3(0, 0, z), kWobbleSeconds, RotateMode::Shortest)
                           .SetLoops(kLoopForever, LoopKind::Yoyo);
        return;
    }
    if (!mProbTweener.IsAlive()) return;
    mProbTweener.Kill();
    mProbTweener = {};
    Tweens::Kill(pointer);
    Tweens::LocalRotate(pointer, Vec3(0), kWobbleSeconds);
}

// ---- The prize

void LuckySpinPopupHandler::FinishAnimation() {
    StopRoutine(kMarquee);
    // From here on closing also pays, since mForceReward is set and not yet reported.
    SetShown(closeButton, true);
    AnimationReward();
}

void LuckySpinPopupHandler::AnimationReward() {
    AudioSourceMgr::PlaySound(kSoundReward);
    SetRewardItem();
    const Sequence reward = Tweens::NewSequence().SetTarget(GetGameObject());
    if (luckyReward) {
        Transform& panel = luckyReward->GetTransform();
        Tweens::Kill(panel);
        // Shrunk before it is shown, so that the panel does not flash at full size.
        panel.SetLocalScale(Vec3(0));
        luckyReward->SetActive(true);
        reward.Append(Tweens::Scale(panel, Vec3(1), kRewardPopSeconds).SetEase(Ease::OutSine));
    }
    // Counted from the start of the sequence: the pop takes 0.3 seconds, so the claim button
    // follows half a second after it.
    reward.InsertCallback(kClaimDelaySeconds, [this] {
        SetShown(claimButton, true);
        if (!mIsSecondChance) K2UI2DParent::CallOnEvent("VELDRANE_LUCKYSPIN_CLAIM");
    });
}

void LuckySpinPopupHandler::SetRewardItem() {
    const int k = mForceReward;
    if (k < 0 || k >= MAX_COUNT) {
        SetShown(TopItem, false);
        return;
    }
    const std::string& picture = itemSpriteNames[static_cast<size_t>(k)];
    if (WdgtLazyTexture* texture = mItemTexture.Get()) {
        texture->SetFileUri(picture);
        texture->MakePixelPerfect();
    }
    if (Label* count = mItemCount.Get()) count->SetText(CountText(ItemCount(k)));

    SetShown(TopItem, true);
    if (WdgtLazyTexture* icon = mTopItemTex.Get()) {
        const bool booster = IsBoosterSegment(k);
        // Coins show the same gold icon whatever the amount, while the panel above shows the
        // segment's own picture.
        icon->SetFileUri(booster ? std::string_view(picture) : kGoldIcon);
        icon->MakePixelPerfect();
        icon->SetAspectSource(AspectSource::Height);
        icon->GetTransform().SetLocalPosition(Vec3(kTopIconX, booster ? kTopBoosterY : 0, 0));
        icon->SetHeight(kTopIconHeight);
    }
    // Names the prize only; the amount goes out with the reward event in CoClosePopup.
    K2UI2DParent::CallOnEvent("VELDRANE_LUCKYSPIN_GAINITEM", ItemId(k));
}

// ---- Claim and close

void LuckySpinPopupHandler::ClickClaim() {
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoClaim", CoClosePopup(false));
}

void LuckySpinPopupHandler::ClickClosePopup() {
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoClose", CoClosePopup(true));
}

// A prize not yet reported is paid whichever button was pressed. isClose matters only when there
// is nothing to pay: closing then tells the scripts, and claiming does nothing.
Routine LuckySpinPopupHandler::CoClosePopup(bool isClose) {
    if (!mIsGain && mForceReward >= 0) {
        // Set before the event and the wait, so that another click meanwhile cannot pay twice.
        mIsGain = true;
        const int k = mForceReward;
        K2UI2DParent::CallOnEvent("VELDRANE_LUCKYSPIN_REWARD", ItemId(k), ItemCount(k));
        // The scripts may have hidden the popup while they handled the event; then there is
        // nothing to animate.
        if (!IsLive()) co_return;
        StartRoutine(CoCoinAnimation());
        // Long enough for the flight: the fifth coin starts after about 0.4 seconds and lands 0.52
        // later.
        co_yield CoroutineTool::waitForSeconds_2;
        K2UI2DParent::CallOnEvent(mIsSecondChance ? "VELDRANE_LUCKYSPIN_CLOSE" : "VELDRANE_LUCKYSPIN_ONEMORE");
    } else if (isClose) {
        K2UI2DParent::CallOnEvent("VELDRANE_LUCKYSPIN_CLOSE");
    }
}

Routine LuckySpinPopupHandler::CoCoinAnimation() {
    const int k = mForceReward;
    if (k < 0 || k >= MAX_COUNT) co_return;
    // The booster segments 1, 3 and 5 fly the rocket, the bomb and the rainbow.
    const bool booster = IsBoosterSegment(k);
    // Halving the index turns 1, 3 and 5 into 0, 1 and 2, which relies on the shapes following
    // Rocket in that order.
    const int shape = booster ? Fx_CoinRouteeHandler::Rocket + k / 2 : Fx_CoinRouteeHandler::Coin;
    const int count = booster ? 1 : kCoinShapes;

    SetShown(TopItem, true);
    co_yield CoroutineTool::waitForEndOfFrame;
    if (!coinsBoard) co_return;
    const Vec3 panelPlace = mItemTexture ? mItemTexture->GetTransform().LocalPosition() : Vec3(0);
    const Vec3 from(panelPlace.x, panelPlace.y, 0);
    coinsBoard->GetTransform().SetLocalPosition(from + Vec3(0, 0, -1));
    AudioSourceMgr::PlaySound(kSoundFly);

    for (int n = 0; n < count; ++n) {
        // Tested again on each pass, because the board may have gone during the pause.
        if (!coinsBoard) co_return;
        GameObject* flying = Fx_CoinRouteeHandler::CreateShape(coinsBoard.Get(), shape);
        if (!flying) continue;
        Transform& transform = flying->GetTransform();
        transform.SetLocalPosition(from);
        const Vec3 a = transform.Position();
        // Without the icon at the top the path ends where it begins.
        const Vec3 b = mTopItemTex ? mTopItemTex->GetTransform().Position() : a;
        const std::array<Vec3, 3> path{a, (a + b) / 2.0f + kFlightBow, b};
        Tweens::Path(transform, path, kFlightSeconds, PathKind::CatmullRom)
            .SetEase(Ease::OutSine)
            .OnComplete([use = SpawnTicket(flying)] { use.Recycle(); });
        co_yield CoroutineTool::waitForSeconds_0_1;
    }
}

}  // namespace veldrane
