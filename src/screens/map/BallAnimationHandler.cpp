/*
 * Hides the objects on creation, waits for the container's sticker to stretch, then takes each
 * object's position as the end of its flight and a fixed offset from it as the start. The routine
 * hides the objects again, pauses, shows them and gives each a sequence that grows and moves it.
 * Objects(), kStartOffsets and pos share one index, so their order must match. A replay skips the
 * measuring and reuses the stored flights, so DoSticker has to run before it.
 */
#include "screens/map/BallAnimationHandler.h"

#include "foundation/CoroutineTool.h"
#include "platform/tween/Tweens.h"
#include "ui/animation/TwxExtension.h"
#include "ui/stickers/StretchedSticker.h"

namespace veldrane {
namespace {

const RegisteredType<BallAnimationHandler> kBallAnimationHandlerType;

// Stop and start use the same name, so that a restart finds the run still under way.
constexpr std::string_view kShowRabbit = "ShowRabbit";

// Where each object starts from, in world units from its place.
constexpr std::array<Vec3, BallAnimationHandler::kObjects> kStartOffsets{{
    {0, 0.3f, 0},
    {-0.2f, -0.2f, 0},
    {-0.2f, -0.2f, 0},
    {0.2f, -0.2f, 0},
    {0.2f, -0.2f, 0},
    {0.2f, -0.2f, 0},
    {-0.2f, 0.2f, 0},
    {0.2f, 0.2f, 0},
}};

constexpr float kStartScale = 0.1f;
constexpr float kGrowSeconds = 0.2f;
// A speed, not a duration, because the path tween is speed based: the rabbit's 0.3 units take
// about 1.5 seconds.
constexpr float kFlightUnitsPerSecond = 0.2f;

}  // namespace

void BallAnimationHandler::Describe(Type<BallAnimationHandler>& type) {
    type.Base<Behaviour>()
        .Field("kRabbit", &BallAnimationHandler::kRabbit)
        .Field("kBallPos01", &BallAnimationHandler::kBallPos01)
        .Field("kBallPos02", &BallAnimationHandler::kBallPos02)
        .Field("kBallPos03", &BallAnimationHandler::kBallPos03)
        .Field("kBallPos04", &BallAnimationHandler::kBallPos04)
        .Field("kBallPos05", &BallAnimationHandler::kBallPos05)
        .Field("kBallPos06", &BallAnimationHandler::kBallPos06)
        .Field("kBallPos07", &BallAnimationHandler::kBallPos07)
        .Field("Container", &BallAnimationHandler::Container);
}

// An object that is not set leaves a null in its slot, which callers skip without shifting the
// others.
std::array<GameObject*, BallAnimationHandler::kObjects> BallAnimationHandler::Objects() const {
    return {kRabbit.Get(),    kBallPos01.Get(), kBallPos02.Get(), kBallPos03.Get(),
            kBallPos04.Get(), kBallPos05.Get(), kBallPos06.Get(), kBallPos07.Get()};
}

void BallAnimationHandler::OnCreate() {
    for (GameObject* object : Objects()) {
        if (object) object->SetActive(false);
    }
    mSticker = StretchedSticker::Of(Container);
    if (StretchedSticker* sticker = mSticker.Get()) {
        // A sticker that has already started is measured against at once; without any sticker
        // nothing is measured and the objects stay hidden.
        if (sticker->GetIsStarted()) {
            DoSticker();
        } else {
            sticker->AddOnAfterStretched(*this, [this] { DoSticker(); }, sticker->runOnlyOnce);
        }
    }
    mMain = this;
}

// A newer handler may have taken the place already.
void BallAnimationHandler::OnDestroy() {
    if (mMain == this) mMain = nullptr;
}

void BallAnimationHandler::DoSticker() {
    const auto objects = Objects();
    for (size_t k = 0; k < objects.size(); ++k) {
        if (!objects[k]) continue;
        // World positions, read while the objects stand in their places: in mid-flight this would
        // store a point on the way as the end.
        pos[k].end = objects[k]->GetTransform().Position();
        pos[k].start = pos[k].end + kStartOffsets[k];
    }
    RestartShowRabbit();
}

void BallAnimationHandler::RestartShowRabbit() {
    StopRoutine(kShowRabbit);
    StartRoutine(kShowRabbit, ShowRabbit());
}

Routine BallAnimationHandler::ShowRabbit() {
    // A replay finds the objects shown, so they are hidden again for the pause.
    for (GameObject* object : Objects()) {
        if (object) object->SetActive(false);
    }
    co_yield CoroutineTool::waitForSeconds_0_6;
    const auto objects = Objects();
    for (GameObject* object : objects) {
        if (object) object->SetActive(true);
    }
    for (size_t k = 0; k < objects.size(); ++k) {
        if (objects[k]) ShowRabbitImpl(*objects[k], pos[k].start, pos[k].end);
    }
}

// Completing, not killing, a flight still under way: it jumps to its end before the new one starts.
void BallAnimationHandler::ShowRabbitImpl(GameObject& object, Vec3 start, Vec3 end) {
    Transform& transform = object.GetTransform();
    transform.SetPosition(start);
    transform.SetLocalScale(Vec3(kStartScale));
    const std::string id = TwxExtension::IdOf(object);
    Tweens::Complete(id);
    // Completing the old flight moved the object to its end, so the start is set once more.
    transform.SetPosition(start);
    const std::array<Vec3, 3> path{start, (start + end) / 2.0f, end};
    // Both tweens begin at 0 and run side by side: the growth is over after 0.2 seconds while the
    // flight goes on.
    Tweens::NewSequence()
        .SetId(id)
        .Insert(0, Tweens::Scale(transform, Vec3(1), kGrowSeconds))
        .Insert(0, Tweens::Path(transform, path, kFlightUnitsPerSecond, PathKind::Linear)
                       .SetSpeedBased()
                       .SetEase(Ease::InSine));
}

}  // namespace veldrane
