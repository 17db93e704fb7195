/*
 * Follows assets from a request by name to a cached object or a failure, both at once through Load
 * and in the background through LoadAsync. A background load is read on worker threads and
 * completed on the main thread, as frames run or when FinishLoading() drains what is left.
 * Requests are counted: those who ask for the same pending name share one, each asker releases it,
 * and a finished request then goes back to a free list. The manager's state is static, so tests
 * check its counters and its list of open bundles directly. LoaderThreads repeats this with many
 * raw files to put load on the workers.
 */
#include "assets/loading/DataRequest.h"
#include "assets/loading/RequestCache.h"
#include "foundation/GameGlobal.h"
#include "platform/render/Material.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/TestContent.h"

#include <cstdlib>

namespace veldrane::test {
namespace {

using namespace Orlin;
using Manager = AssetBundleManager;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kMaterial = R"({"type": "Material"})";

std::string Numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// A static that still holds a finished request when the process ends, as a scene load cut short by a quit does,
// hands it back to its free list while the statics end.
struct HeldRequest final : Request {
    void OnDispose() override { RequestCache<HeldRequest>::PutRequest(*this); }
    // A request released before it is done is not put on the free list, so the test marks it done
    // first.
    void Finish() { mIsDone = true; }
};
struct HeldToTheEnd {
    std::shared_ptr<HeldRequest> request;
    // The request is null unless the exit test set it, and that test does so only in its child
    // process.
    ~HeldToTheEnd() {
        if (request) request->Release();
    }
};
// Made before every static without a priority, so ended after them all.
HeldToTheEnd gHeldToTheEnd __attribute__((init_priority(101)));

class Loading : public testing::Test {
protected:
    // One asset for each route.
    Loading() {
        content.BuiltIn("builtIn.asset", kMaterial).Loose("loose.asset", kMaterial).Template("embedded", "{}");
        content.Raw("raw", "bytes").Texture("texture");
    }

    // Reduces a result to one string so that all routes fit one table: the content for raw assets,
    // the type name for objects and "none" for a failure.
    static std::string KindOf(const LoadedAsset& loaded) {
        if (!loaded) return "none";
        return loaded.raw() ? std::string(loaded.raw()->source()) : loaded.object()->GetType().Name();
    }
    // The names need not exist; a request for an unknown name still counts towards the backlog.
    static std::vector<RequestPtr> RequestAll(std::string_view prefix, int count) {
        std::vector<RequestPtr> requests;
        for (int i = 0; i < count; ++i) requests.push_back(Manager::LoadAsync(Numbered(prefix, i)));
        return requests;
    }

    const FileList routes = {{"builtIn", "Material"},
                             {"loose", "Material"},
                             {"embedded", "GameObject"},
                             {"raw", "bytes"},
                             {"texture", "Texture"}};
    TestContent content;
    LogCapture log;
    EngineLogCapture engineLog;
};

TEST_F(Loading, EveryRouteLoadsOnceAndThenCostsNothing) {
    content.Start();
    for (const auto& [name, kind] : routes) {
        const LoadedAsset first = Manager::Load(name);
        EXPECT_EQ(KindOf(first), kind);
        // The count is taken after the first load, so the comparison shows that a repeated load
        // makes no heap allocation at all.
        const size_t allocations = AllocationCount();
        const LoadedAsset again = Manager::Load(name);
        EXPECT_EQ(AllocationCount(), allocations);
        EXPECT_TRUE(again.object() == first.object() && again.raw() == first.raw());
    }
    EXPECT_EQ(Manager::mLoadCount, 5);
    // Asking for the wrong type gives null but leaves the loaded asset in place, as the next check
    // shows.
    EXPECT_EQ(Manager::Load<Material>("texture"), nullptr);
    EXPECT_TRUE(Manager::GetAsset<Texture>("texture"));
    EXPECT_THAT(Manager::mAssetBundlesLoaded, IsEmpty());
}

TEST_F(Loading, EveryRouteLoadsInTheBackgroundThroughOneSharedRequest) {
    content.Start();
    for (const auto& [name, kind] : routes) {
        // Two calls take this request, so it needs two releases. After the first its data can
        // still be read; after the second the data is gone. While the load is pending,
        // DestroyAsset() refuses the name.
        const RequestPtr request = Manager::LoadAsync(name);
        EXPECT_EQ(Manager::LoadAsync(name), request);
        EXPECT_FALSE(request->IsDone() || Manager::DestroyAsset(name));
        FinishLoading();
        request->Release();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(KindOf(request->data()), kind);

        // The asset is loaded by now, so a new request is done from the start. It must be a
        // different object, because the old one still has a holder.
        const RequestPtr later = Manager::LoadAsync(name);
        EXPECT_TRUE(later != request && later->IsDone());
        EXPECT_EQ(KindOf(later->data()), kind);
        request->Release();
        EXPECT_FALSE(request->data());
    }
    EXPECT_THAT(Manager::mAssetBundlesLoaded, IsEmpty());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Loading, OnlyFinishedRequestsAreReused) {
    content.Raw("a", "").Raw("b", "").Start();
    const RequestPtr early = Manager::LoadAsync("raw");
    // Released before it is done, this request still finishes and keeps its data, but it must not
    // be handed out again, since the load is still using it.
    early->Release();
    const RequestPtr finished = Manager::LoadAsync("a");
    FinishLoading();
    EXPECT_EQ(KindOf(early->data()), "bytes");
    finished->Release();
    // The extra release must not put the request on the free list twice. If it did, the two
    // LoadAsync calls below would receive the same object for two names.
    finished->Release();
    EXPECT_EQ(Manager::LoadAsync("b"), finished);
    EXPECT_THAT(Manager::LoadAsync("a"), testing::AllOf(testing::Ne(finished), testing::Ne(early)));
}

// Built with a sanitizer, the exit would report the free list's memory as used after it was freed.
TEST(RequestCache, ARequestHandedBackWhileTheProcessEndsFindsItsFreeList) {
    // The threadsafe style starts the test program anew for the child, so the order in which its
    // statics are made is the real one. std::exit then runs their destructors, and the held
    // request is released after the others have ended.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Qom3AssetInfo info("held");
            gHeldToTheEnd.request = RequestCache<HeldRequest>::GetRequest(info);
            gHeldToTheEnd.request->Finish();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Loading, DamagedAssetsFailOnceAndStaySilent) {
    // Each kind of damage fails at a different point: a bundle cut to 60 bytes, a bundle with
    // nothing in it, a texture with four bytes for 4 by 4 pixels, and a template that is not valid
    // JSON.
    content.package.AddBundle("cutBundle", BundleBytes({{"x.prefab", "{}"}}).substr(0, 60));
    content.package.AddBundle("emptyBundle", BundleBytes({}));
    content.package.AddTexture("cutTexture", {.width = 4, .height = 4}, "1234");
    content.Template("badTemplate", "{").Write();

    for (const bool inBackground : {false, true}) {
        // Failures are remembered in the table, so each pass builds a new one. Otherwise the first
        // pass would keep the second from logging anything.
        Manager::Free();
        Manager::Init();
        AssetBundleWorker::Init();
        for (const std::string name : {"missing", "cutBundle", "emptyBundle", "cutTexture", "badTemplate"}) {
            const RequestPtr request = inBackground ? Manager::LoadAsync(name) : nullptr;
            FinishLoading();
            EXPECT_FALSE(request ? request->data() : Manager::Load(name));
            EXPECT_THAT(log.TakeErrors(), Contains("Asset Error : Commit null " + name));

            // From here on the failure is known: the request is done at once, and neither way of
            // loading logs it again.
            EXPECT_TRUE(Manager::LoadAsync(name)->IsDone());
            EXPECT_FALSE(Manager::Load(name) || Manager::Cache(name));
            EXPECT_THAT(log.TakeErrors(), IsEmpty());
        }
        // A bundle whose asset fails has to be closed as well, and a good asset must still load
        // afterwards.
        EXPECT_THAT(Manager::mAssetBundlesLoaded, IsEmpty());
        EXPECT_TRUE(Manager::Load("embedded"));
    }
}

TEST_F(Loading, TextAssetsAreWrappedWhenAskedAndAlwaysInTheBackground) {
    content.Loose("a.txt", "A").Loose("b.txt", "B").Loose("c.txt", "C").Start();
    // An untyped Load() wraps text in a TextAsset object, while asking for RawAsset gives the raw
    // form. A background request for text delivers the raw form too.
    EXPECT_EQ(KindOf(Manager::Load("a")), "TextAsset");
    EXPECT_EQ(Manager::Load<RawAsset>("b")->source(), "B");
    const RequestPtr request = Manager::LoadAsync("c");
    FinishLoading();
    EXPECT_EQ(KindOf(request->data()), "C");

    // A material cannot be turned into a RawAsset. The failed attempt counts for the name, so the
    // plain Load() that follows finds nothing either.
    EXPECT_FALSE(Manager::Load<RawAsset>("loose") || Manager::Load("loose"));
    EXPECT_THAT(log.TakeErrors(), Contains("CheckRawAssetText failed : convert Material to RawAsset"));
}

TEST_F(Loading, ADisposedRawAssetIsLoadedAfresh) {
    content.Start();
    const std::shared_ptr<RawAsset> first = Manager::Cache("raw").raw();
    // The manager still has this asset marked as cached, but must notice that it was disposed and
    // read the file again instead of handing it out.
    first->Dispose();
    const RequestPtr request = Manager::LoadAsync("raw");
    FinishLoading();
    EXPECT_EQ(KindOf(request->data()), "bytes");
}

TEST_F(Loading, OnlyCachedNamesSurviveAnUnload) {
    content.Start();
    // A built-in asset cannot be marked as cached, so Cache() gives nothing and logs the failed
    // mark.
    EXPECT_FALSE(Manager::Cache("builtIn"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("MarkCache failed : builtIn"));
    Manager::Load("embedded");
    Manager::Load("loose");
    Manager::MarkCache("loose", true);
    Manager::CacheAsync("texture");
    FinishLoading();

    Assets::UnloadUnused();
    EXPECT_FALSE(Manager::GetAsset("embedded"));
    EXPECT_TRUE(Manager::GetAsset("loose") && Manager::GetAsset("texture") && Manager::Load("embedded"));

    // Removing the mark does not unload anything by itself; the asset goes with the next
    // UnloadUnused().
    Manager::MarkCache("loose", false);
    EXPECT_TRUE(Manager::GetAsset("loose"));
    Assets::UnloadUnused();
    EXPECT_FALSE(Manager::GetAsset("loose"));

    const Ref<Texture> texture = Manager::Load<Texture>("texture");
    // The texture is still marked as cached, yet an explicit DestroyAsset() destroys it, and the
    // weak reference turns null.
    EXPECT_TRUE(Manager::DestroyAsset("texture"));
    EXPECT_FALSE(texture);
}

TEST_F(Loading, AnUnloadedBundleGivesOrdinaryFailures) {
    content.Loose("other.asset", kMaterial).Start();
    // "loose" and "other" are both in this bundle. One is asked for at once and one in the
    // background, so both paths meet the missing bundle.
    Manager::UnloadAssetBundle("loose.bytes");
    const RequestPtr request = Manager::LoadAsync("other");
    FinishLoading();
    EXPECT_FALSE(request->data() || Manager::Load("loose"));
    EXPECT_THAT(log.TakeErrors(), Contains("LoadSync error : AssetBundle.LoadAsset failed : loose"));
}

TEST_F(Loading, AssetsFindWhatTheyNameInTheTable) {
    // The texture is named in another case than it is stored, and it is entered in the table under
    // its own name, so later callers share the same object.
    content.Asset("m", R"({"type": "Material", "texture": "TEXTURE"})").Start();
    EXPECT_EQ(Manager::Load<Material>("m")->MainTexture(), Manager::GetAsset<Texture>("texture"));
    EXPECT_TRUE(Manager::GetAsset("texture"));
}

TEST_F(Loading, AssetsThatNameEachOtherFail) {
    const auto naming = [](const std::string& other) { return R"({"type": "Material", "texture": ")" + other + "\"}"; };
    // Two separate pairs are needed, one for each way of loading, because a failed name is
    // remembered. Each pair logs the error once.
    content.Asset("a", naming("b")).Asset("b", naming("a")).Asset("c", naming("d")).Asset("d", naming("c")).Start();
    EXPECT_FALSE(Manager::Load("a"));
    const RequestPtr request = Manager::LoadAsync("c");
    FinishLoading();
    EXPECT_FALSE(request->data());
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("name each other")).Times(2));
}

TEST_F(Loading, BoostFinishesOneRequestAtAnyStage) {
    for (int i = 0; i < 3; ++i) content.Template(Numbered("t", i), "{}");
    content.Start();
    // Zero, one and two frames leave the request at different stages without finishing it.
    // Boosting completes that same request on the spot and leaves the unrelated one pending.
    for (int frames = 0; frames < 3; ++frames) {
        const RequestPtr request = Manager::LoadAsync(Numbered("t", frames));
        RunFrames(frames);
        const RequestPtr other = Manager::LoadAsync(Numbered("other", frames));
        ASSERT_FALSE(request->IsDone());
        EXPECT_EQ(Manager::LoadAsyncBoost(Numbered("t", frames)), request);
        EXPECT_TRUE(request->IsDone() && request->asset() && !other->IsDone());
        EXPECT_THAT(Manager::mAssetBundlesLoaded, IsEmpty());
    }
}

TEST_F(Loading, ForceSyncFinishesTenRequestsAFrameOnceStarted) {
    for (int i = 0; i < 25; ++i) content.Template(Numbered("t", i), "{}");
    content.Start();
    GameGlobal::IsAppStarted = true;
    // Force sync completes ten requests in a frame once the app has started, so 25 requests leave
    // 15 after a single frame.
    Manager::mForceSync = true;
    RequestAll("t", 25);
    EXPECT_EQ(Manager::mForceSyncCount, 25);
    RunFrames();
    EXPECT_EQ(Manager::RequestCount(), 15);
}

TEST_F(Loading, ThePriorityFollowsTheBacklog) {
    content.Start();
    GameGlobal::IsAppStarted = true;
    AsyncWork::SetHeld(true);
    using enum LoadingPriority;
    // The names overlap from round to round and pending names share a request, so the backlog is
    // 19, then 20, then 30 rather than the sum. Holding the async work keeps any of them from
    // finishing in between.
    for (const auto& [backlog, priority] : {std::pair{19, BelowNormal}, {20, Normal}, {30, High}}) {
        RequestAll("r", backlog);
        RunFrames();
        EXPECT_EQ(Application::backgroundLoadingPriority, priority);
    }
}

TEST_F(Loading, APostedUnloadWaitsForTheActiveRequests) {
    content.Start();
    // With no unload posted there is nothing to wait for, and the routine ends at its first step.
    EXPECT_FALSE(Manager::WaitForUnloadUnusedAssets().Step());
    const Ref<Texture> unused = Manager::Load<Texture>("texture");
    const RequestPtr request = Manager::LoadAsync("embedded");
    Manager::UnloadUnusedAssets();
    Routine wait = Manager::WaitForUnloadUnusedAssets();

    // Keeps the one active request from finishing, so the posted unload has to stay open. Until it
    // has run, the unused texture stays and assets are reported as unsafe.
    AsyncWork::SetHeld(true);
    for (int second = 0; second < 7; ++second) {
        EXPECT_TRUE(wait.Step() && unused && Manager::IsAssetUnsafe());
        RunSeconds(1);
    }
    // Seven seconds of waiting give this note once, not once a frame or once a second.
    EXPECT_THAT(log.TakeNotes(),
                Contains("Waiting for UnloadUnusedAssets long time : activeRequests.Count=1").Times(1));

    AsyncWork::SetHeld(false);
    RunFrames(6);
    EXPECT_FALSE(wait.Step() || unused);
    // The asset of the finished request survives the unload that removed the unused texture.
    EXPECT_TRUE(request->asset());
}

TEST_F(Loading, TheValueCacheDropsWhatNobodyAsksFor) {
    content.Start();
    Object& kept = *Manager::Cache("texture").object();
    Object& dropped = *Manager::Cache("loose").object();
    Manager::GetValueCache(kept).data = 1;
    Manager::GetValueCache(dropped).data = 2;
    RunFrames(1000);
    Manager::GetValueCache(kept);
    // By the end "kept" was last asked for 4301 frames ago and "dropped" 5301 frames ago, so the
    // limit lies between the two.
    RunFrames(4301);
    EXPECT_TRUE(Manager::GetValueCache(kept).data.has_value());
    // Asking for a dropped value makes a fresh, empty entry, so the test looks at the data inside
    // rather than at the entry.
    EXPECT_FALSE(Manager::GetValueCache(dropped).data.has_value());
}

class LoaderThreads : public Loading {
protected:
    static constexpr int kFiles = 300;

    // Starts the table in the constructor, so content for these tests has to be added here and not
    // in the test bodies.
    LoaderThreads() {
        for (int i = 0; i < kFiles; ++i) content.Raw(Numbered("f", i), Content(i));
        content.Start();
    }
    // The number stands at the very end, so a read that is cut short or taken from another file's
    // place does not compare equal.
    static std::string Content(int file) { return std::string(20'000, 'x') + std::to_string(file); }
};

TEST_F(LoaderThreads, ThreeThreadsReadOnePackageAtOnce) {
    AssetBundleWorker::EnableWork2(true);
    const std::vector<RequestPtr> requests = RequestAll("f", kFiles);
    for (int i = 0; Manager::RequestCount() > 0; ++i) {
        AssetBundleWorker::Flush(1);
        // Switches the second worker off in one round out of eight and on again in the next, while
        // LoadBytes() reads the same package on the main thread.
        AssetBundleWorker::EnableWork2(i % 8 != 7);
        EXPECT_EQ(Manager::LoadBytes(Numbered("f", i % kFiles)), Content(i % kFiles));
    }
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(KindOf(requests[i]->data()), Content(i));
}

TEST_F(LoaderThreads, FinishedReadsAreTakenInOrderWithinTheBudget) {
    const std::vector<RequestPtr> requests = RequestAll("f", 110);
    // All reads are done before the first frame, so the counts below depend only on the budget for
    // completing them. Before the app has started a frame takes 100, leaving 10 of 110.
    AssetBundleWorker::WaitForReads();
    RunFrames();
    EXPECT_EQ(Manager::RequestCount(), 10);
    GameGlobal::IsAppStarted = true;
    RunFrames();
    // After the start a frame takes two, in the order of asking: numbers 100 and 101 are done and
    // 102 still waits.
    EXPECT_TRUE(requests[101]->IsDone() && !requests[102]->IsDone());
}

TEST_F(LoaderThreads, StoppingAtAnyMomentNeitherHangsNorLeavesARequestWaiting) {
    // The backlog runs from 0 to 19 raw files and the second worker is on in every other round, so
    // Free() meets the workers in many different states.
    for (int round = 0; round < 100; ++round) {
        AssetBundleWorker::EnableWork2(round % 2 == 0);
        std::vector<RequestPtr> requests = RequestAll("f", round % 20);
        requests.push_back(Manager::LoadAsync("embedded"));
        // Free() has to finish what is pending, without data. Otherwise a holder would wait for a
        // request that nothing completes any more.
        Manager::Free();
        for (const RequestPtr& request : requests) {
            EXPECT_TRUE(request->IsDone() && !request->data());
            request->Release();
        }
        Manager::Init();
    }
}

TEST_F(LoaderThreads, AReadThatThrowsFailsTheName) {
    // Points the name at a source number the table does not have, so the lookup throws during the
    // read. The request must still end as done and empty.
    Manager::GetAssetInfo("f0")->mSourceData = 200;
    const RequestPtr request = Manager::LoadAsync("f0");
    FinishLoading();
    EXPECT_TRUE(request->IsDone() && !request->data());
    EXPECT_THAT(engineLog.Take(), ElementsAre(HasSubstr("out of range")));
}

// Reads its file like any other, and then fails to make anything of it.
class BrokenBuild final : public DataRequest {
    LoadedAsset OnMain(RawData) override { Fail("no room for it"); }
    // The test makes this request itself instead of taking it from a free list, so there is
    // nothing to hand back.
    void OnDispose() override {}
};

TEST_F(LoaderThreads, ABuildThatThrowsStillFinishesTheRequest) {
    const auto request = std::make_shared<BrokenBuild>();
    request->mAssetInfo = Manager::GetAssetInfo("f0");
    // Calls the two stages by hand in their usual order: the read succeeds, and the exception
    // comes out of OnMain() inside Complete(), which must still mark the request as done.
    request->OnWork();
    request->Complete();
    EXPECT_TRUE(request->IsDone() && !request->data());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no room for it")));
}

}  // namespace
}  // namespace veldrane::test
