/*
 * Takes instances of three small templates from the prefab pool, gives them back and checks who
 * gets them next, what is reset and when they are destroyed. Spawning and GreenRecycle move an
 * instance between handed out and free, a SpawnTicket stands for one such hand-out, and
 * PrefabManager empties or resets the pool. The tests hold instances in a Ref, which turns false
 * once the object is destroyed; for ordinary destruction that needs RunFrames first.
 */
#include "assets/prefabs/PrefabManager.h"
#include "assets/prefabs/PrefabPoolExtensions.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

namespace veldrane::test {
namespace {

using Pool = PrefabPoolExtensions;
using testing::ElementsAre;
using testing::IsEmpty;

// Takes a ticket when it wakes, and gives itself back when it is switched off.
class SelfReturning final : public Behaviour {
public:
    static void Describe(Type<SelfReturning>& type) { type.Base<Behaviour>(); }
    // The pool must begin the new turn before it switches the object on, or this ticket would
    // already be stale when the spawn returns.
    void OnEnable() override { ticket = SpawnTicket(GetGameObject()); }
    // GreenRecycle switches the object off, so this call runs inside another give-back of the same
    // object and must not count as a second one.
    void OnDisable() override { Pool::GreenRecycle(GetGameObject()); }

    SpawnTicket ticket;
};
// Registers the type before any test runs, because the "returning" template refers to it by name.
const RegisteredType<SelfReturning> kSelfReturningType;

class PrefabPoolTest : public testing::Test {
protected:
    // The pose of "bare" differs from the default in every part, so a reset to the default can be
    // told from a return to the template's values. The pools start last, when all templates are in
    // place.
    PrefabPoolTest() {
        TestContent content;
        content.Template("bare", R"({"scale": 3, "position": [5, 5], "rotation": 20})");
        content.Template("guarded", R"({"components": {"PrefabDestroyer": {}}})");
        content.Template("returning", R"({"components": {"SelfReturning": {}}})");
        content.StartWithPools();
    }
    static Ref<GameObject> Take(std::string_view file) { return Pool::SpawnGameObject(nullptr, file); }

    LogCapture log;
};

TEST_F(PrefabPoolTest, TheLastGivenBackComesFirstWithOnlyItsPoseReset) {
    const Ref<GameObject> first = Take("bare");
    const Ref<GameObject> second = Take("bare");
    EXPECT_EQ(first->GetTransform().LocalScale(), Vec3(1));
    second->SetName("used");
    second->GetTransform().SetLocalEulerAngles({0, 0, 45});
    Pool::GreenRecycle(*first);
    // Given back last, so it is the first to be handed out again; the one before it follows at the
    // end of the test.
    Pool::GreenRecycle(*second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(Pool::HandedOutCount(), 0);

    GameObject& parent = GameObject::Create("Parent");
    const Transform& again = *Pool::Spawn<Transform>(&parent, "bare", {1, 2, 3});
    // The name survives the pool, while the rotation of 45 does not: a user has to reset anything
    // but the pose itself.
    EXPECT_EQ(again.Name(), "used");
    EXPECT_TRUE(second->ActiveInHierarchy() && again.Parent() == &parent.GetTransform());
    EXPECT_EQ(again.LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(again.LocalRotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(Take("bare"), first);
    EXPECT_EQ(Pool::HandedOutCount(), 2);
}

TEST_F(PrefabPoolTest, ReuseAllocatesNothing) {
    // These rounds load the template, make the instance and let the pool's containers grow. The
    // count is read only afterwards, so it covers reuse alone.
    for (int i = 0; i < 2; ++i) Pool::GreenRecycle(*Take("guarded"));
    const size_t allocations = AllocationCount();
    for (int i = 0; i < 10; ++i) Pool::GreenRecycle(*Take("guarded"));
    EXPECT_EQ(AllocationCount(), allocations);
}

TEST_F(PrefabPoolTest, AMissingTemplateIsReportedOnce) {
    // The second Take runs because the first gives null. It must give null as well but add no
    // further messages.
    EXPECT_FALSE(Take("none") || Take("none"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Asset Error : Commit null none", "[PrefabPool] failed load asset none"));
}

TEST_F(PrefabPoolTest, ASecondGiveBackDestroysAnUnguardedInstanceAndNobodyReceivesIt) {
    const Ref<GameObject> guarded = Take("guarded");
    const Ref<GameObject> bare = Take("bare");
    const Ref<GameObject> stranger = GameObject::Create("Stranger");
    // The guarded instance ignores its second give-back, the bare one is destroyed by it, and an
    // object that the pool never made is destroyed at once.
    for (GameObject* object : {&*guarded, &*guarded, &*bare, &*bare, &*stranger}) Pool::GreenRecycle(object);

    // Taken before any frame has run, while the bare instance still awaits its destruction. The
    // pool must already pass it over, which shows when this one outlives it.
    const Ref<GameObject> next = Take("bare");
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("PrefabItem, bare"));
    RunFrames();
    EXPECT_TRUE(next && !bare && !stranger);
    // If the second give-back had put it on the free list again, both calls would return the same
    // object.
    EXPECT_EQ(Take("guarded"), guarded);
    EXPECT_NE(Take("guarded"), guarded);
}

TEST_F(PrefabPoolTest, ATicketIsGoodForOneSpawnOnly) {
    const Ref<GameObject> object = Take("returning");
    const uint64_t serial = Pool::SpawnSerial(*object);
    const SpawnTicket first = object->RequireComponent<SelfReturning>().ticket;
    EXPECT_EQ(first.Get(), object.Get());
    first.Recycle();
    // An object lying in the pool has serial 0, and a ticket taken on it is void from the start.
    EXPECT_FALSE(first || SpawnTicket(*object) || Pool::SpawnSerial(*object));

    EXPECT_EQ(Take("returning"), object);
    // The object is out again under a new serial, so the old ticket must do nothing here;
    // otherwise it would take the object away from its new holder.
    first.Recycle();
    EXPECT_TRUE(object->RequireComponent<SelfReturning>().ticket);
    EXPECT_THAT(Pool::SpawnSerial(*object), testing::AllOf(testing::Ne(serial), testing::Ne(0u)));
    // It went onto the free list once, though it also gave itself back.
    EXPECT_NE(Take("returning"), object);
}

// A ticket reads the turn where the pool keeps it while nothing came into the pool's table or left it, and looks it up
// again once something did.
TEST_F(PrefabPoolTest, ATicketFollowsItsObjectWhateverThePoolDoesMeanwhile) {
    const Ref<GameObject> object = Take("bare");
    const SpawnTicket first(*object);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"another made", [] { Take("bare"); }},
        {"given back", [&] { Pool::GreenRecycle(*object); }},
        {"handed out again", [&] { EXPECT_EQ(Take("bare"), object); }},
    };
    // Making another instance leaves the ticket good. Once the object is given back it is void for
    // ever, even when the same object is handed out again.
    const bool goodAfter[] = {true, false, false};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].second();
        EXPECT_EQ(static_cast<bool>(first), goodAfter[i]) << steps[i].first;
    }
    const SpawnTicket second(*object);
    Pool::GreenRecycle(*Take("bare"));
    EXPECT_TRUE(second);
    // A pool that forgets its instances leaves them strangers, each the same for as long as it lives.
    PrefabManager::RetryPrefabPool();
    EXPECT_FALSE(second);
    EXPECT_TRUE(SpawnTicket(*object));
}

TEST_F(PrefabPoolTest, InstancesMayGoDownWithTheirParent) {
    GameObject& parent = GameObject::Create("Scene");
    for (const char* file : {"bare", "guarded", "returning"}) Pool::SpawnGameObject(&parent, file);
    // Switching off makes the "returning" instance give itself back in the middle of its
    // destruction. It must not land on the free list, or the Take below would receive a dead
    // object.
    DestroyNow(&parent);
    EXPECT_EQ(Pool::HandedOutCount(), 0);
    EXPECT_TRUE(Take("bare") && Take("guarded") && Take("returning"));
}

TEST_F(PrefabPoolTest, TheSweepDestroysOldInstancesAndLetsOldTemplatesGo) {
    const Ref<GameObject> early = Take("bare");
    const Ref<GameObject> late = Take("bare");
    Pool::GreenRecycle(*early);
    RunSeconds(15);
    Pool::GreenRecycle(*late);
    // By now the early instance has lain free for 41 seconds and the late one for 26, so the limit
    // falls between the two.
    RunSeconds(26);
    EXPECT_TRUE(!early && late);

    // The waits add up: the template is still held 176 seconds after the start and let go by 191.
    // UnloadUnused would drop it sooner if the pool did not hold it.
    for (const auto& [seconds, kept] : {std::pair{135, true}, {15, false}}) {
        RunSeconds(seconds);
        Assets::UnloadUnused();
        EXPECT_EQ(static_cast<bool>(Orlin::AssetBundleManager::GetAsset("bare")), kept);
    }
    EXPECT_TRUE(Take("bare"));
    EXPECT_THAT(log.TakeWarnings(), IsEmpty());
}

TEST_F(PrefabPoolTest, ClearSparesWhatIsHandedOutAndRetryForgetsIt) {
    const Ref<GameObject> inUse = Take("bare");
    const Ref<GameObject> free = Take("bare");
    Pool::GreenRecycle(*free);
    // Destroys the free instances but remembers those in use, so the one given back afterwards is
    // reused as usual.
    PrefabManager::Clear();
    RunFrames();
    EXPECT_FALSE(free);
    Pool::GreenRecycle(*inUse);
    EXPECT_EQ(Take("bare"), inUse);

    PrefabManager::RetryPrefabPool();
    // The pool no longer knows this instance, so giving it back destroys it like any stranger.
    Pool::GreenRecycle(*inUse);
    RunFrames();
    EXPECT_FALSE(inUse);
}

}  // namespace
}  // namespace veldrane::test
