/*
 * Lights up to three star slots in turn, each with a star that flies in, a new picture and a
 * sound. Play hands the work to a routine that yields twice per slot: once between the launch of
 * the star and the lighting, and once before the next slot. FlyStar lends out a pooled star, and
 * the routine holds that loan.
 */
#include "boardview/feedback/StarEffectHandler.h"

#include "boardview/ViewTools.h"
#include "boardview/bubble/BubbleSound.h"
#include "foundation/CoroutineTool.h"
#include "ui/animation/TwxExtension.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane {
namespace {

const RegisteredType<StarEffectHandler> kStarEffectHandlerType;

constexpr std::string_view kLitStar = "addons/textures/BIGSTAR-01";
// The first star's sound; the second and third use the two codes that follow, 665 and 666.
constexpr int kFirstStarSound = 664;
// World units above the slot, and to its side.
constexpr float kStartOffset = 0.3f;
constexpr float kStartScale = 10;
constexpr float kUnitsPerSecond = 0.1f;

PoolLoan FlyStar(const Vec3& from, const Vec3& to) {
    GameObject* star = PrefabPoolExtensions::SpawnGameObject(nullptr, "addons/pembas/Star_05_Anim");
    // An empty loan lets the routine go on, so the slot is still lit without a flying star.
    if (!star) return {};
    const std::string id = TwxExtension::IdOf(*star);
    // Before it is placed: the flight of its last use is still under way.
    Tweens::Complete(id);
    Transform& transform = star->GetTransform();
    transform.SetPosition(from);
    transform.SetLocalScale(Vec3(kStartScale));
    // The middle point lies on the straight line between the ends, so the flight has no bow.
    const std::array path{from, (from + to) / 2.0f, to};
    // The shrink from ten times the size is joined to the flight, so both start together.
    Tweens::NewSequence()
        .SetId(id)
        .Append(Tweens::Scale(transform, Vec3(1), 0.1f))
        .Join(Tweens::Path(transform, path, kUnitsPerSecond).SetSpeedBased().SetEase(Ease::InSine));
    return PoolLoan(star);
}

}  // namespace

void StarEffectHandler::Describe(Type<StarEffectHandler>& type) {
    type.Base<Behaviour>()
        .Field("kStar1", &StarEffectHandler::kStar1)
        .Field("kStar2", &StarEffectHandler::kStar2)
        .Field("kStar3", &StarEffectHandler::kStar3);
}

void StarEffectHandler::Play(int nGainStars) {
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoAnimationEffect", CoAnimationEffect(nGainStars));
}

Routine StarEffectHandler::CoAnimationEffect(int stars) {
    const std::array slots{kStar1, kStar2, kStar3};
    // The loans live in the routine's frame, so they last until the routine ends and not just for
    // one pass of the loop.
    std::array<PoolLoan, slots.size()> flying;
    // More than three stars light three slots, and zero or less lights none.
    for (int i = 0; i < stars && i < std::ssize(slots); ++i) {
        const Ref<GameObject> slot = At(slots, i);
        const Vec3 to = slot->GetTransform().Position();
        // The side offset depends on the slot: the first star starts 0.3 to the left, the second
        // straight above, the third 0.3 to the right.
        At(flying, i) = FlyStar(to + Vec3((i - 1) * kStartOffset, kStartOffset, 0), to);
        co_yield CoroutineTool::waitForSeconds_0_05;

        if (auto* picture = slot->GetComponent<WdgtLazyTexture>()) {
            picture->SetFileUri(kLitStar);
            picture->MarkAsChanged();
        }
        BubbleSound::Play(kFirstStarSound + i);
        co_yield CoroutineTool::waitForSeconds_0_37;
    }
}

}  // namespace veldrane
