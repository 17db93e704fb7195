/*
 * Drives the scene layer as a game would: builds object trees from JSON templates or by hand, runs
 * whole frames and checks what callbacks, transforms, assets, routines and async operations leave
 * behind. Probe, Mover and the traced routines write lines to the shared gTrace, and a test
 * compares them in order through TakeTrace, which empties it as well. Lines of the setup therefore
 * have to be dropped first, by TakeTrace or through MakeProbe. Tests that count allocations do
 * similar work once beforehand and read the counter around a later round.
 */
#include "platform/core/ScopeExit.h"
#include "platform/core/Time.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/FrameLoop.h"
#include "support/Engine.h"

#include <cstring>

namespace veldrane {
namespace {

using test::RunFrames;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

std::vector<std::string> gTrace;

// std::exchange leaves a fresh vector without capacity, so the next line allocates; a test that
// counts allocations has to reckon with that.
std::vector<std::string> TakeTrace() { return std::exchange(gTrace, {}); }

// Traces its life cycle and has three fields for templates to fill. The two hooks are not
// described; a test sets them to act from inside a callback.
class Probe : public Behaviour {
public:
    struct Link {
        static void Describe(Type<Link>& type) { type.Field("to", &Link::to); }
        Ref<Transform> to;
    };

    static void Describe(Type<Probe>& type) {
        type.Base<Behaviour>().Field("other", &Probe::other).Field("links", &Probe::links).Field("text", &Probe::text);
        // Registered under another name than the C++ method: SendMessage("Say", ...) ends up in
        // Note.
        type.Method("Say", &Probe::Note);
    }

    void Note(const std::string& what) { gTrace.push_back(Name() + " " + what); }

    Ref<Probe> other;
    std::vector<Link> links;
    AssetRef<TextAsset> text;
    std::function<void()> onUpdate, onDestroy;

private:
    // Reads the reference already here, so the trace tells whether it was set before the first
    // callback: "a create with b" against plain "a create".
    void OnCreate() override { Note(other ? "create with " + other->Name() : "create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnUpdate() override { onUpdate ? onUpdate() : void(); }
    void OnDestroy() override {
        Note("destroy");
        if (onDestroy) onDestroy();
    }
};
// At namespace scope it is constructed before main, and so before the first template names
// "Probe".
const RegisteredType<Probe> kProbeType;

// Notes each new parent of its object or of one above it.
class Mover : public Behaviour {
public:
    static void Describe(Type<Mover>& type) { type.Base<Behaviour>(); }

private:
    void OnParentChanged(const ParentChange& /*change*/) override { gTrace.push_back(Name() + " moved"); }
};
const RegisteredType<Mover> kMoverType;

Probe& MakeProbe(const char* name, Transform* parent = nullptr) {
    // Adding the Probe can already note create and enable lines; the clear drops them, and
    // whatever the caller had not taken.
    Probe& probe = GameObject::Create(name, parent).AddComponent<Probe>();
    gTrace.clear();
    return probe;
}

// Paths start at the object that holds them: "b" names a child of a, ".." leads from b back to a,
// and "./b/c" reaches the grandchild. The first two fill a Ref<Probe>, the last a Ref<Transform>.
// c starts inactive, so its callbacks wait until it is switched on.
constexpr const char* kFamily = R"({"name": "a", "components": {"Probe": {"other": "b", "links": [{"to": "./b/c"}]}},
    "children": [{"name": "b", "components": {"Probe": {"other": ".."}},
                  "children": [{"name": "c", "active": false, "components": {"Probe": {}}}]}]})";

TEST(Scene, InstantiationWiresTheCopyBeforeItsCallbacks) {
    const auto family = LoadTemplate("family", kFamily);
    EXPECT_THAT(TakeTrace(), IsEmpty());

    GameObject& copy = Instantiate(*family);
    // Parents come first, and each object is created and enabled before the next. Since a already
    // knows b's name, b existed and was wired before a's OnCreate ran.
    EXPECT_THAT(TakeTrace(), ElementsAre("a create with b", "a enable", "b create with a", "b enable"));
    const Probe& probe = copy.RequireComponent<Probe>();
    // Going to b and back must end at this very copy; a reference still pointing into the template
    // would give another address.
    EXPECT_EQ(probe.other->other, &probe);
    ASSERT_EQ(probe.links[0].to, copy.GetTransform().Find("b/c"));

    probe.links[0].to->GetGameObject().SetActive(true);
    copy.SendMessage("Say", "hello");
    EXPECT_THAT(TakeTrace(), ElementsAre("c create", "c enable", "a hello"));
}

TEST(Scene, DestructionWaitsForTheFrameEndAndKillsHandles) {
    const Ref root = test::Spawn(kFamily);
    const Ref child = root->RequireComponent<Probe>().other;
    // When b's hook runs, a has had its own OnDestroy, yet its component must still be readable:
    // nothing is freed before the tree's last callback.
    child->onDestroy = [&] { gTrace.push_back(root->RequireComponent<Probe>().Name() + " still readable"); };
    TakeTrace();

    Destroy(root.Get());
    EXPECT_TRUE(root && root->IsDestroyPending());
    RunFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("a disable", "a destroy", "b disable", "b destroy", "a still readable"));

    MakeProbe("takes the freed slots");
    // New objects may sit where the old ones were, and a stale handle must not come alive through
    // them. A dead handle also stays distinct from one that was never set, hence IsNone.
    EXPECT_FALSE(root || child || child.IsNone());
    EXPECT_THAT([&] { child->Name(); },
                ThrowsMessage<ClientException>(HasSubstr(fmt::format("Probe (object {})", child.InstanceId()))));
    EXPECT_THAT([] { Ref<Transform>()->Name(); }, ThrowsMessage<ClientException>(HasSubstr("Transform")));
}

TEST(Scene, CallbacksMayDestroyOrRescueAnything) {
    const Ref parent = MakeProbe("parent");
    const Ref child = MakeProbe("child", &parent->GetTransform());
    const Ref rescued = MakeProbe("rescued", &parent->GetTransform());
    // One chain within one frame: child's update ends child, its OnDestroy ends the parent above
    // it, and the parent's OnDestroy moves rescued to the root before its turn comes. Each step
    // changes the tree that the one before is still working through.
    child->onUpdate = [&] { DestroyNow(&child->GetGameObject()); };
    child->onDestroy = [&] { DestroyNow(&parent->GetGameObject()); };
    parent->onDestroy = [&] { rescued->GetTransform().SetParent(nullptr); };
    RunFrames();

    EXPECT_FALSE(parent || child);
    EXPECT_TRUE(rescued && rescued->IsActiveAndEnabled());
    EXPECT_THROW(DestroyNow(&rescued->GetTransform()), ClientException);
}

TEST(Scene, ATreeEndedWhileAnotherRetiresLeavesBothWhole) {
    const Ref first = test::Spawn(kFamily);
    const Ref second = test::Spawn(kFamily);
    first->RequireComponent<Probe>().onDestroy = [&] { DestroyNow(second.Get()); };
    TakeTrace();

    DestroyNow(first.Get());
    // Four lines for each family, as neither c was ever active. Both families use the same names,
    // so the trace proves the order and the count, not whose b came first.
    EXPECT_THAT(TakeTrace(), ElementsAre("a disable", "a destroy", "a disable", "a destroy", "b disable", "b destroy",
                                         "b disable", "b destroy"));
    EXPECT_FALSE(first || second);
}

TEST(Scene, EndingATreeAllocatesNothing) {
    const Ref first = test::Spawn(kFamily);
    const Ref second = test::Spawn(kFamily);
    DestroyNow(first.Get());
    TakeTrace();
    // TakeTrace has just left gTrace without capacity. Room for four lines, disable and destroy of
    // a and of b, keeps the trace's own growth out of the count.
    gTrace.reserve(4);

    const size_t before = test::AllocationCount();
    DestroyNow(second.Get());
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_EQ(gTrace.size(), 4u);
}

TEST(Scene, TicksBeginNextFrameAndOutliveAnException) {
    test::EngineLogCapture log;
    int ticks = 0;
    Ref<Probe> late;
    Probe& thrower = MakeProbe("thrower");
    thrower.onUpdate = [&] {
        // late is made in the middle of the first frame and has to wait for the second, so three
        // frames give two ticks. The guard stops later frames from making another.
        if (!late) (late = MakeProbe("late"))->onUpdate = [&] { ++ticks; };
        // Thrown in each of the three frames, which gives three log entries: an exception does not
        // take the thrower out of later frames.
        Fail("oops");
    };
    RunFrames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(log.Take().size(), 3u);

    late->SetTicking(false);
    RunFrames(2);
    late->SetTicking(true);
    RunFrames();
    EXPECT_EQ(ticks, 3);
    // Both callbacks hold this test's locals.
    thrower.onUpdate = late->onUpdate = nullptr;
}

TEST(Scene, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = test::Spawn(R"({"position": [10, 0], "rotation": 90, "scale": 2})").GetTransform();
    Transform& child = test::Spawn(R"({"position": [10, 4]})").GetTransform();

    // By default the world pose stays and the local one is worked out: (10, 4) - (10, 0) is (0,
    // 4), turned back by 90 degrees (4, 0), halved (2, 0). The angle 0 - 90 reads as 270, and the
    // scale is 1 / 2.
    child.SetParent(&parent);
    EXPECT_TRUE(NearlyEqual(child.LocalPosition(), Vec3(2, 0, 0)));
    EXPECT_NEAR(child.LocalEulerAngles().z, 270, 1e-3);
    EXPECT_EQ(child.LocalScale(), Vec3(0.5f));
    parent.SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(NearlyEqual(child.Position(), Vec3(0, 4, 0)));

    EXPECT_THROW(parent.SetParent(&child), ClientException);
    // With the local pose kept, (2, 0) is now read against the world, so the child jumps there
    // from (0, 4).
    child.SetParent(nullptr, KeepPose::Local);
    EXPECT_TRUE(NearlyEqual(child.Position(), Vec3(2, 0, 0)));
}

// The world pose of a transform is kept between changes: a change anywhere above must still reach it.
TEST(Scene, AWorldPoseFollowsEveryChangeAbove) {
    Transform& top = test::Spawn(R"({"position": [10, 0], "rotation": 90, "scale": 2})").GetTransform();
    Transform& middle = test::Spawn(R"({"position": [0, 0]})").GetTransform();
    Transform& bottom = test::Spawn(R"({"position": [1, 0]})").GetTransform();
    middle.SetParent(&top, KeepPose::Local);
    bottom.SetParent(&middle, KeepPose::Local);
    EXPECT_NEAR(EulerAngles(bottom.Rotation()).z, 90, 1e-3);
    EXPECT_EQ(bottom.WorldScale(), Vec3(2));
    // (1, 0) doubled is (2, 0), turned by 90 degrees (0, 2), and plus (10, 0) gives (10, 2). The
    // other way, (10, 4) becomes (0, 4), (4, 0), (2, 0) and, less bottom's own (1, 0), ends at (1,
    // 0).
    EXPECT_TRUE(NearlyEqual(bottom.Position(), Vec3(10, 2, 0)));
    EXPECT_TRUE(NearlyEqual(bottom.InverseTransformPoint({10, 4, 0}), Vec3(1, 0, 0)));

    // The quaternion takes w first, so this is the identity. Neither of the two changes touches
    // bottom, whose pose has just been read.
    top.SetLocalRotation(Quat(1, 0, 0, 0));
    middle.SetLocalScale(Vec3(3));
    EXPECT_NEAR(EulerAngles(bottom.Rotation()).z, 0, 1e-3);
    EXPECT_EQ(bottom.WorldScale(), Vec3(6));
    // 1 * 3 * 2 + 10 = 16, and back again (22 - 10) / 2 / 3 - 1 = 1.
    EXPECT_TRUE(NearlyEqual(bottom.Position(), Vec3(16, 0, 0)));
    EXPECT_TRUE(NearlyEqual(bottom.InverseTransformPoint({22, 0, 0}), Vec3(1, 0, 0)));

    bottom.SetParent(nullptr);
    EXPECT_EQ(bottom.WorldScale(), Vec3(6));
    EXPECT_TRUE(NearlyEqual(bottom.Position(), Vec3(16, 0, 0)));
}

// A point is taken through every object above, however deep the tree: each turns a half and moves one along x.
TEST(Scene, APointIntoADeepTreeComesBackWhereItWas) {
    for (const int depth : {1, 16, 17, 40}) {
        SCOPED_TRACE(depth);
        Transform* bottom = nullptr;
        for (int i = 0; i < depth; ++i) {
            Transform& next = test::Spawn(R"({"position": [1, 0], "rotation": 180})").GetTransform();
            next.SetParent(bottom, KeepPose::Local);
            bottom = &next;
        }
        const Vec3 local{0.5f, 2, 0};
        // With one object, (0.5, 2) turned by a half is (-0.5, -2) and moved by 1 is (0.5, -2);
        // the inverse undoes both. A round trip needs no expected value for each depth.
        EXPECT_TRUE(NearlyEqual(bottom->InverseTransformPoint(Vec3(bottom->WorldMatrix() * Vec4(local, 1))), local));
    }
}

// Those that do not hear of a move are passed over; what is off or disabled, or lies below what is off, is not told.
TEST(Scene, AMoveTellsTheLiveBehavioursBelowItThatHearOfIt) {
    GameObject& top = GameObject::Create("top");
    // Probe does not override OnParentChanged, so it stands for those that do not hear of a move.
    // It comes before top's Mover, which must still be reached.
    top.AddComponent<Probe>();
    top.AddComponent<Mover>();
    GameObject& a = GameObject::Create("a", &top.GetTransform());
    a.AddComponent<Mover>();
    GameObject& off = GameObject::Create("off", &a.GetTransform());
    GameObject::Create("belowOff", &off.GetTransform()).AddComponent<Mover>();
    off.AddComponent<Mover>();
    off.SetActive(false);
    GameObject::Create("disabled", &top.GetTransform()).AddComponent<Mover>().SetEnabled(false);
    GameObject::Create("last", &top.GetTransform()).AddComponent<Mover>();
    Transform& elsewhere = GameObject::Create("elsewhere").GetTransform();
    gTrace.clear();

    // An object is told before those below it. "last" follows the branches that are passed over,
    // so skipping one must not end the walk.
    top.GetTransform().SetParent(&elsewhere);
    EXPECT_THAT(TakeTrace(), ElementsAre("top moved", "a moved", "last moved"));
    // The same parent again tells nobody. The line after it gives a a new parent and adds the one
    // line expected, even with the local pose kept.
    top.GetTransform().SetParent(&elsewhere);
    a.GetTransform().SetParent(&elsewhere, KeepPose::Local);
    EXPECT_THAT(TakeTrace(), ElementsAre("a moved"));
    top.SetActive(false);
    TakeTrace();
    top.GetTransform().SetParent(nullptr);
    EXPECT_THAT(TakeTrace(), IsEmpty());
}

TEST(Scene, ATypeIsEachOfItsBasesAndNothingElse) {
    const TypeInfo& probe = TypeOf<Probe>();
    // A type counts as one of its own kind. The checks below try a sibling, a type off the chain
    // and two pairs the wrong way round.
    for (const TypeInfo* base : {&probe, &TypeOf<Behaviour>(), &TypeOf<Component>(), &TypeOf<Object>()}) {
        EXPECT_TRUE(probe.IsA(*base)) << base->Name();
    }
    EXPECT_FALSE(probe.IsA(TypeOf<Mover>()));
    EXPECT_FALSE(probe.IsA(TypeOf<Transform>()));
    EXPECT_FALSE(TypeOf<Behaviour>().IsA(probe));
    EXPECT_FALSE(TypeOf<Object>().IsA(TypeOf<Component>()));
}

// What a transform remembers of the way into its space, from one question to the next, must give way to any change
// above it: each row changes something and then asks again, with the world pose read in between, as a frame would.
TEST(Scene, APointIntoATreeFollowsEachChangeAboveIt) {
    Transform& top = test::Spawn(R"({"position": [10, 0], "rotation": 90, "scale": 2})").GetTransform();
    Transform& middle = test::Spawn(R"({"position": [0, 3], "scale": [1, 4]})").GetTransform();
    Transform& bottom = test::Spawn(R"({"position": [1, 0]})").GetTransform();
    Transform& other = test::Spawn(R"({"position": [-5, 7], "rotation": 30})").GetTransform();
    Transform& beside = test::Spawn(R"({"position": [2, 2]})").GetTransform();
    middle.SetParent(&top, KeepPose::Local);
    bottom.SetParent(&middle, KeepPose::Local);
    beside.SetParent(&middle, KeepPose::Local);
    // The rows build on one another: once middle is under other, it stays there, so the next row's
    // move of other must reach bottom.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"top moved", [&] { top.SetLocalPosition({-4, 1, 0}); }},
        {"middle turned", [&] { middle.SetLocalEulerAngles({0, 0, 45}); }},
        {"middle scaled", [&] { middle.SetLocalScale({3, 0.5f, 1}); }},
        {"middle put under another", [&] { middle.SetParent(&other, KeepPose::Local); }},
        {"the other moved", [&] { other.SetLocalPosition({6, -2, 0}); }},
        {"a transform beside asked in between", [&] { beside.InverseTransformPoint({1, 1, 0}); }},
        {"bottom itself moved", [&] { bottom.SetLocalPosition({0, -2, 0}); }},
    };
    const Vec3 world{3, -8, 0};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        (void)bottom.WorldMatrix();
        (void)bottom.InverseTransformPoint(world);
        // Pose and point have both been asked for just before, so anything remembered dates from
        // the state this replaces.
        change();
        (void)bottom.WorldMatrix();
        const Vec3 expected(bottom.InverseWorldMatrix() * Vec4(world, 1));
        EXPECT_TRUE(NearlyEqual(bottom.InverseTransformPoint(world), expected));
    }
}

// Taking away a place of zeros changes no value, but a negative zero taken away turns one into a positive one.
TEST(Scene, APointIntoATreeIsItsStepsToTheBit) {
    Transform& top = test::Spawn("{}").GetTransform();
    Transform& middle = test::Spawn("{}").GetTransform();
    Transform& bottom = test::Spawn("{}").GetTransform();
    middle.SetParent(&top, KeepPose::Local);
    bottom.SetParent(&middle, KeepPose::Local);
    const Vec3 world{-0.0f, -0.0f, 5};
    for (const Vec3& place : {Vec3(0), Vec3(-0.0f, 0, 0), Vec3(0, -0.0f, 3)}) {
        SCOPED_TRACE(fmt::format("the middle at {} {} {}", place.x, place.y, place.z));
        // Zero and negative zero compare equal, so setting one over the other could pass for no
        // change. Going by way of 1 makes each set a real one.
        middle.SetLocalPosition(Vec3(1));
        middle.SetLocalPosition(place);
        // In floats -0 - 0 stays -0, but -0 - (-0) is +0. For the place (-0, 0, 0) this gives (+0,
        // -0, 5), signs that == cannot tell apart, hence the memcmp below.
        const Vec3 expected = world - place;
        for (int twice = 0; twice < 2; ++twice) {
            const Vec3 point = bottom.InverseTransformPoint(world);
            EXPECT_EQ(std::memcmp(&point, &expected, sizeof point), 0);
        }
    }
}

// A child's world pose is its parent's times its own, to the bit, whatever either is: a mirrored parent has negative
// zeros, which the child's zeros added to them would turn positive.
TEST(Scene, AWorldPoseIsTheProductOfThePosesToTheBit) {
    const char* const parents[] = {R"({"position": [10, -3], "scale": 0.5})",
                                   R"({"position": [1, 2], "rotation": 30, "scale": [2, 3]})",
                                   R"({"position": [5, 5], "scale": [-1, 1]})", R"({"rotation": -90})",
                                   R"({"position": [4, 0], "rotation": 180})"};
    const char* const children[] = {R"({"position": [7, 0.25]})", R"({"position": [-1, 5], "rotation": 90})",
                                    R"({"position": [3, 0], "scale": [1, -2]})", "{}"};
    for (const char* parentPose : parents) {
        for (const char* childPose : children) {
            SCOPED_TRACE(fmt::format("{} under {}", childPose, parentPose));
            Transform& parent = test::Spawn(parentPose).GetTransform();
            Transform& child = test::Spawn(childPose).GetTransform();
            child.SetParent(&parent, KeepPose::Local);
            const Mat4 world = parent.WorldMatrix() * child.LocalMatrix();
            const Quat rotation = parent.Rotation() * child.LocalRotation();
            EXPECT_EQ(std::memcmp(&child.WorldMatrix(), &world, sizeof world), 0);
            const Quat childRotation = child.Rotation();
            EXPECT_EQ(std::memcmp(&childRotation, &rotation, sizeof rotation), 0);
        }
    }
}

// The same while the pose above changes under a child and a grandchild that only move: whether a pose may be passed on
// as it is holds for that pose alone.
TEST(Scene, AWorldPoseStaysTheProductOfThePosesAsThoseAboveChange) {
    // Plain, mirrored and uneven scales take turns, so what was found for one pose must be dropped
    // at the next. NaN is followed by 1 to see that nothing of it sticks.
    const Vec3 scales[] = {Vec3(0.5f),          Vec3(-1, 1, 1), Vec3(2, 3, 1),  Vec3(1, -1, 1), Vec3(1),
                           Vec3(std::nanf("")), Vec3(1),        Vec3(-1, 1, 1), Vec3(0.5f)};
    Transform& top = test::Spawn(R"({"position": [1, 2]})").GetTransform();
    Transform& middle = test::Spawn(R"({"position": [7, 0.25]})").GetTransform();
    Transform& bottom = test::Spawn(R"({"position": [-3, 4]})").GetTransform();
    middle.SetParent(&top, KeepPose::Local);
    bottom.SetParent(&middle, KeepPose::Local);
    for (const Vec3& scale : scales) {
        SCOPED_TRACE(fmt::format("top scaled by {} {}", scale.x, scale.y));
        top.SetLocalScale(scale);
        for (const Transform* below : {&middle, &bottom}) {
            const Transform& above = *below->Parent();
            const Mat4 world = above.WorldMatrix() * below->LocalMatrix();
            const Quat rotation = above.Rotation() * below->LocalRotation();
            // Comparing bytes also works for the NaN row, where == would fail on equal poses.
            EXPECT_EQ(std::memcmp(&below->WorldMatrix(), &world, sizeof world), 0);
            const Quat belowRotation = below->Rotation();
            EXPECT_EQ(std::memcmp(&belowRotation, &rotation, sizeof rotation), 0);
        }
    }
}

TEST(Template, ErrorsNameTheThing) {
    // Each template is broken in one way and stands beside the part of the message that must name
    // it. "t/b" is a path: the template's name, then the child's.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "bad JSON"},
        {R"({"colour": 1})", "colour"},
        {R"({"components": {"Nothing": {}}})", "Nothing"},
        {R"({"components": {"Transform": {}}})", "Transform cannot be added"},
        {R"({"children": [{"name": "b", "components": {"Probe": {"size": 1}}}]})", "t/b: Probe has no field \"size\""},
        {R"({"components": {"Probe": {"other": "nobody"}}})", "Probe.other: no object \"nobody\""},
        {R"({"components": {"Probe": {"text": "lost"}}})", "no asset \"lost\""},
        {R"({"position": "here"})", "expected a list"},
        {R"({"children": [3]})", "no name"},
    };
    // A load can fail after it has made some objects; the count shows that none of them outlives
    // the exception.
    const size_t before = Lifetime::LiveCount();
    for (const auto& [json, message] : cases) {
        EXPECT_THAT([&] { LoadTemplate("t", json); }, ThrowsMessage<ClientException>(HasSubstr(message)));
    }
    EXPECT_EQ(Lifetime::LiveCount(), before);
}

TEST(Assets, LiveWhileAnythingHoldsThem) {
    // Weak() gives a handle that does not keep the asset alive, so text tells whether something
    // else still holds it.
    const Ref text = MakeAsset<TextAsset>("words").Weak();
    auto held = LoadTemplate("t", R"({"components": {"Probe": {"text": "x"}}})", [&](auto) { return text.Get(); });
    const Ref original = held.Weak();
    const Ref copy = Instantiate(*held);

    // Nothing else holds the template, so it goes. The text stays, because the copy's Probe refers
    // to it.
    held = nullptr;
    Assets::UnloadUnused();
    EXPECT_FALSE(original);
    EXPECT_TRUE(text);

    Destroy(copy.Get());
    RunFrames();
    Assets::UnloadUnused();
    EXPECT_FALSE(text);
}

// Takes its parameters by value, as they must live in the coroutine's own frame: the caller's
// temporaries are gone when the body resumes.
Routine CoTrace(std::string name, Wait wait) {
    // Runs at the end of the body and also when a suspended routine is destroyed, so a stopped one
    // notes "left" without "resumed".
    const ScopeExit left([&] { gTrace.push_back(name + " left"); });
    gTrace.push_back(name + " began");
    co_yield std::move(wait);
    gTrace.push_back(fmt::format("{} resumed in {}", name, Time::FrameCount()));
}

TEST(Routine, EachWaitEndsInItsFrame) {
    Probe& host = MakeProbe("host");
    const RoutineHandle timed = host.StartRoutine(CoTrace("timed", WaitForSeconds{0.05f}));
    host.StartRoutine(CoTrace("waiter", timed));
    // A routine yielded by another runs inside it: inner begins while outer is being started, and
    // outer goes on in the frame where inner ends.
    host.StartRoutine(CoTrace("outer", CoTrace("inner", WaitForEndOfFrame{})));
    host.StartRoutine(CoTrace("fixed", WaitForFixedStep{}));
    host.StartRoutine(CoTrace("next", kNextFrame));
    EXPECT_THAT(TakeTrace(),
                ElementsAre("timed began", "waiter began", "outer began", "inner began", "fixed began", "next began"));

    RunFrames(4);
    std::erase_if(gTrace, [](const std::string& line) { return line.ends_with("left"); });
    EXPECT_THAT(TakeTrace(), ElementsAre("next resumed in 1", "inner resumed in 1", "outer resumed in 1",
                                         "fixed resumed in 2", "timed resumed in 3", "waiter resumed in 3"));
}

// Calls step before it notes the line, so when step stops this very routine, the "step" that
// follows proves that the body still ran on to its next wait.
Routine CoRepeat(std::function<void()> step) {
    const ScopeExit left([] { gTrace.emplace_back("left"); });
    for (;;) {
        step();
        gTrace.emplace_back("step");
        co_yield WaitForEndOfFrame{};
    }
}

TEST(Routine, StoppingFromInsideTakesEffectAfterTheStep) {
    const std::function<void(Probe&)> ways[] = {
        [](Probe& host) { host.StopRoutine("Co"); },
        [](Probe& host) { host.GetGameObject().SetActive(false); },
        [](Probe& host) { DestroyNow(&host.GetGameObject()); },
    };
    for (const auto& stop : ways) {
        Probe& host = MakeProbe("host");
        int steps = 0;
        // The first step runs on the start, the second in the first frame, and the third, one
        // frame later, stops its own routine.
        const RoutineHandle handle = host.StartRoutine("Co", CoRepeat([&] { ++steps == 3 ? stop(host) : void(); }));
        RunFrames();
        EXPECT_EQ(steps, 2);
        RunFrames(3);
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(handle.IsRunning());
        // Just the tail is compared, since switching off or destroying the host puts lines of its
        // own, such as "host disable", before "step".
        EXPECT_THAT(std::span(gTrace).last(2), ElementsAre("step", "left"));
    }
}

TEST(Routine, AnExceptionOrAStopEndsOnlyThatOne) {
    test::EngineLogCapture log;
    Probe& host = MakeProbe("host");
    const RoutineHandle stopped = host.StartRoutine(CoTrace("stopped", WaitForSeconds{9}));
    host.StartRoutine(CoTrace("waiter", stopped));
    host.CallAfter(0, [] { Fail("oops"); });
    TakeTrace();

    // A stop leaves through the ScopeExit without resuming the body, and counts as an end for
    // waiter, which goes on in the next frame. The delayed call throws in that same frame without
    // disturbing it.
    host.StopRoutine(stopped);
    RunFrames();
    EXPECT_THAT(TakeTrace(), ElementsAre("stopped left", "waiter resumed in 1", "waiter left"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("oops")));
}

Routine CoOneFrame() { co_yield kNextFrame; }

Routine CoNestForEver() {
    // Each pass makes a new nested routine, so a steady frame ends one coroutine and begins
    // another.
    for (;;) co_yield CoOneFrame();
}

TEST(Routine, ASteadyFrameAllocatesNothing) {
    MakeProbe("host").StartRoutine(CoNestForEver());
    RunFrames(5);
    const size_t before = test::AllocationCount();
    RunFrames(20);
    EXPECT_EQ(test::AllocationCount(), before);
}

Routine CoNestLater() {
    co_yield kNextFrame;
    co_yield kNextFrame;
    co_yield CoOneFrame();
    co_yield kNextFrame;
}

// As a pool's sweep does, half a minute into a level: the nested routine's frame is a recycled one.
TEST(Routine, NestingForTheFirstTimeLateAllocatesNothing) {
    Behaviour& host = MakeProbe("host");
    // Ends within these three frames. The routine nested later is the same coroutine, so its frame
    // can go where this one was.
    host.StartRoutine(CoOneFrame());
    RunFrames(3);
    host.StartRoutine(CoNestLater());
    const size_t before = test::AllocationCount();
    RunFrames(5);
    EXPECT_EQ(test::AllocationCount(), before);
}

// As the falls of a large drop do, all in one frame: each takes an entry that an ended routine gave back.
TEST(Routine, ManyStartedInOneFrameAllocateNothingOnceTheirFramesAreUsed) {
    constexpr int kRoutines = 200;
    Behaviour& host = MakeProbe("host");
    std::vector<RoutineHandle> ended, started;
    for (int i = 0; i < kRoutines; ++i) ended.push_back(host.StartRoutine(CoOneFrame()));
    RunFrames(2);
    started.reserve(kRoutines);

    const size_t before = test::AllocationCount();
    for (int i = 0; i < kRoutines; ++i) started.push_back(host.StartRoutine(CoOneFrame()));
    EXPECT_EQ(test::AllocationCount(), before);
    // The old handles must not pass for the new routines that have taken over their entries.
    EXPECT_TRUE(std::ranges::none_of(ended, &RoutineHandle::IsRunning));
    EXPECT_TRUE(std::ranges::all_of(started, &RoutineHandle::IsRunning));
    host.StopRoutine(started[7]);
    EXPECT_FALSE(started[7].IsRunning());
    EXPECT_TRUE(started[8].IsRunning());
    RunFrames();
    EXPECT_TRUE(std::ranges::none_of(started, &RoutineHandle::IsRunning));
}

TEST(AsyncOperation, StartedAgainItServesOnceNoCopyHoldsIt) {
    int runs = 0;
    AsyncOperation<int> operation([&runs] { return ++runs; });
    const AsyncOperation<int> held = operation;
    RunFrames();
    ASSERT_TRUE(held.IsDone());

    // The copy keeps what it finished with.
    operation.Restart([&runs] { return ++runs * 10; });
    EXPECT_FALSE(operation.IsDone());
    EXPECT_EQ(held.Result(), 1);
    RunFrames();
    EXPECT_EQ(operation.Result(), 20);

    // held still keeps the first run, but no copy shares the second, so this restart can take its
    // storage over. The third run gives 3 * 10 = 30.
    const size_t before = test::AllocationCount();
    operation.Restart([&runs] { return ++runs * 10; });
    EXPECT_FALSE(operation.IsDone());
    RunFrames();
    EXPECT_EQ(operation.Result(), 30);
    EXPECT_EQ(test::AllocationCount(), before);
}

}  // namespace
}  // namespace veldrane
