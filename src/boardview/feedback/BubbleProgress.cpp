/*
 * Fills a round score bar, sets up to three star marks along it and flies a star to its mark once
 * the score reaches it. Init has to come first, as it stores the scores and finds the widgets that
 * SetProgress works from. SetProgress can then be called with each new score: a star whose burst
 * object is active counts as shown, and Init switches it off again for the next level.
 */
#include "boardview/feedback/BubbleProgress.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "boardview/feedback/Fx_CoinRouteeHandler.h"
#include "boardview/particles/FlowParticleHandler.h"
#include "foundation/FPMath.h"
#include "luahost/frames/K2UI2DParent.h"
#include "luahost/scene/K2UIPrefs.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/controls/Slider.h"
#include "puzzle/rules/ComboPopScore.h"
#include "ui/animation/TwxExtension.h"

namespace veldrane {
namespace {

const RegisteredType<BubbleProgress> kBubbleProgressType;

constexpr std::array<std::string_view, 3> kStarNames{"STAR-1", "STAR-2", "STAR-3"};
constexpr std::string_view kExplosion = "addons/pembas/StarExplosion";

// Shares of the circle, anticlockwise from the top. The marks end a little before the bar does.
constexpr float kBarStart = 0.2f;
constexpr float kBarSweep = 0.6f;
constexpr float kBarEnd = 0.8f;
constexpr float kMarkSweep = 0.56f;
// Cuts the last mark short: a full share would give 0.2 + 0.56 = 0.76, while the bar itself runs
// on to 0.8.
constexpr float kMarkEnd = 0.75f;
constexpr float kMarkRadius = 60;

constexpr int kStarAppearSound = 685;
constexpr int kFirstStarLandSound = 616;
constexpr float kAppearSeconds = 0.2f;
constexpr float kLeaveAtSeconds = 0.5f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kExplodeAtSeconds = 1.2f;
constexpr float kLandedScale = 0.38f;

// The lower bound of 1 prevents a division by zero. The share can exceed 1, so the callers clamp
// what they make of it.
float ShareOf(int score, int top) { return static_cast<float>(score) / static_cast<float>(std::max(1, top)); }

// The minus on the sine makes the marks run anticlockwise. A share of 0.5 gives 0.48 of the
// circle, 172.8 degrees, and so the position (-8, -59).
Vec3 MarkPosition(float share) {
    const float degrees = std::clamp(kBarStart + share * kMarkSweep, kBarStart, kMarkEnd) * 360;
    return {-std::ceil(kMarkRadius * FPMath::Sin(degrees)), std::ceil(kMarkRadius * FPMath::Cos(degrees)), 0};
}

Tween FlyAlong(Transform& transform, std::span<const Vec3> path) {
    return Tweens::Path(transform, path, kFlightSeconds, PathKind::CatmullRom).SetEase(Ease::OutSine);
}

// The trail takes the star's path with the same duration and ease, and so keeps up with it.
void PlayPathTrailEffect(std::span<const Vec3> path) {
    GameObject* trail = FlowParticleHandler::PlayAt("addons/pembas/PS_StarABTrail", path.front(), 4);
    if (trail) FlyAlong(trail->GetTransform(), path).SetId(TwxExtension::IdOf(*trail));
}

}  // namespace

void BubbleProgress::Describe(Type<BubbleProgress>& type) {
    type.Base<Behaviour>()
        .Field("kPROGRESS", &BubbleProgress::kPROGRESS)
        .Field("kStarBoard", &BubbleProgress::kStarBoard)
        .Field("kGAINSTAR", &BubbleProgress::kGAINSTAR);
}

// Hands out an object of the star explosion template, not a progress bar.
GameObject* BubbleProgress::Create(GameObject* parent) {
    return PrefabPoolExtensions::SpawnGameObject(parent, kExplosion);
}

// An empty list changes nothing: the earlier stars and the bar stay as they are.
void BubbleProgress::Init(std::span<const int> arrayScores) {
    if (arrayScores.empty()) return;
    // Must come before mStars is rebuilt, because the running flights are reached through its old
    // entries.
    StopStars();
    if (kPROGRESS) kPROGRESS->SetValue(0);

    // Scores after the third are dropped, and the last one kept is the full bar. With 100, 200 and
    // 400 the marks stand at shares 0.25, 0.5 and 1.
    mStars.resize(std::min(arrayScores.size(), kStarNames.size()));
    for (size_t i = 0; i < mStars.size(); ++i) {
        Star& star = mStars[i] = {arrayScores[i],
                                  K2UIPrefs::FindComponent<Widget>(kGAINSTAR, kStarNames[i]),
                                  K2UIPrefs::FindComponent<Widget>(kStarBoard, kStarNames[i]),
                                  {}};
        if (star.mark)
            star.mark->GetTransform().SetLocalPosition(
                MarkPosition(ShareOf(star.score, arrayScores[mStars.size() - 1])));
        if (star.burst) star.burst->GetGameObject().SetActive(false);
    }
}

void BubbleProgress::SetProgress(ComboPopScore& popScore) {
    // Reads the last star, so Init must have been given at least one score. With a top of 400, a
    // score of 200 sets the slider to 0.2 + 0.5 * 0.6 = 0.5.
    const float share = ShareOf(popScore.score, mStars.back().score);
    if (kPROGRESS) kPROGRESS->SetValue(std::clamp(kBarStart + share * kBarSweep, kBarStart, kBarEnd));

    // Asked anew after each event, whose handlers may have loaded another level.
    const auto isReached = [&](size_t i) { return i < mStars.size() && popScore.score >= mStars[i].score; };
    // The event goes out on each call for every star reached, while the animation guards itself
    // against repeats. With 100, 200 and 400, a score of 250 sends 1 and then 2.
    for (size_t i = 0; i < kStarNames.size(); ++i) {
        if (!isReached(i)) continue;
        popScore.star = static_cast<int>(i) + 1;
        K2UI2DParent::CallOnEvent("VELDRANE_GAINSTAR", popScore.star);
        if (isReached(i)) AnimationStar(mStars[i], static_cast<int>(i));
    }
}

int BubbleProgress::StarsAt(std::span<const int> arrayScores, int64_t score) {
    // Searches from the top down, so the first hit is the highest star: with 100, 200 and 400, a
    // score of 250 gives 2. This relies on rising scores.
    for (size_t i = std::min(arrayScores.size(), kStarNames.size()); i > 0; --i) {
        if (score >= arrayScores[i - 1]) return static_cast<int>(i);
    }
    return 0;
}

void BubbleProgress::AnimationStar(Star& star, int index) {
    // The active burst is the mark of a star already won, and keeps later calls from playing it
    // again.
    if (!star.mark || !star.burst || star.burst->GetGameObject().ActiveSelf()) return;
    star.flight.Complete(InnerCallbacks::Run);

    Transform& burst = star.burst->GetTransform();
    burst.GetGameObject().SetActive(true);
    // The path below starts at the burst's position, so the reset has to come before it. Zero
    // scale and alpha let the star grow in from nothing.
    burst.ResetLocal();
    burst.SetLocalScale(Vec3(0));
    star.burst->SetColor(kWhite.WithAlpha(0));
    const auto path = Fx_CoinRouteeHandler::BowedPath(burst.Position(), star.mark->GetTransform().Position());

    BubbleSound::Play(kStarAppearSound);
    // The star appears within 0.2 s, rests until 0.5 s, flies until 1 s while it shrinks and turns
    // once, and explodes at 1.2 s. The callbacks hold copies of the path and its end, since they
    // run long after this method has returned.
    star.flight =
        Tweens::NewSequence()
            .Append(Tweens::Scale(burst, Vec3(1), kAppearSeconds).SetEase(Ease::InSine))
            .Join(Tweens::Tint(*star.burst, kWhite, kAppearSeconds))
            .Insert(kLeaveAtSeconds, FlyAlong(burst, path))
            .Insert(kLeaveAtSeconds, Tweens::Scale(burst, Vec3(kLandedScale), kFlightSeconds))
            .Insert(kLeaveAtSeconds, Tweens::LocalRotate(burst, {0, 0, -360}, kFlightSeconds, RotateMode::Raw))
            .InsertCallback(kLeaveAtSeconds, [path] { PlayPathTrailEffect(path); })
            .InsertCallback(kExplodeAtSeconds, [index, end = path.back()] {
                // Stars 0 to 2 play sounds 616 to 618, so the landing sounds need consecutive
                // numbers.
                BubbleSound::Play(kFirstStarLandSound + index);
                FlowParticleHandler::PlayAt(kExplosion, end, 2);
            });
}

void BubbleProgress::StopStars() {
    for (const Star& star : mStars) {
        // Killed and not completed, so that no landing sound or explosion of the old level is
        // played.
        star.flight.Kill();
        if (star.burst) Tweens::Kill(star.burst->GetTransform());
    }
}

}  // namespace veldrane
