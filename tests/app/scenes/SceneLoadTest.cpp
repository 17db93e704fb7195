#include "app/saves/BrevikSave.h"
#include "app/saves/LocalSave.h"
#include "app/scenes/SceneLoad.h"
#include "app/startup/GameApp.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/AssetBundleWorker.h"
#include "platform/core/Application.h"
#include "platform/render/Texture.h"
#include "platform/render/gpu/GpuTextures.h"
#include "platform/render/gpu/GraphicsDevice.h"
#include "support/Engine.h"
#include "support/LogCapture.h"
#include "support/LuaHost.h"
#include "support/TestContent.h"

#include <semaphore>
#include <thread>

namespace veldrane::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Scenes "a" and "b" with two templates each, "bad" with an index that does not parse, "gaps" with a template that
// is missing; and, for the scripts to preload, a template, a picture and a material that names it.
class SceneLoading : public testing::Test {
protected:
    SceneLoading() {
        TestContent content;
        for (const char* scene : {"a", "b"}) {
            const std::string path = fmt::format("ScenesList/{}/", scene);
            content
                .Raw(path + "index",
                     fmt::format(R"({{"GUI": {{"files": ["Panel{0}"]}}, "GameNode": {{"files": ["Board{0}"]}}}})",
                                 scene))
                .Template(fmt::format("{}gui/Panel{}", path, scene), "{}")
                .Template(fmt::format("{}independent/Board{}", path, scene), "{}");
        }
        content.Raw("ScenesList/bad/index", "{not json")
            .Raw("ScenesList/gaps/index", R"({"GUI": {"files": ["Panel", "Missing"]}, "GameNode": {"files": []}})")
            .Template("ScenesList/gaps/gui/Panel", "{}")
            .Template("extra/Thing", "{}")
            .Texture("extra/Picture")
            .Asset("extra/Look", R"({"type": "Material", "texture": "extra/Picture"})");
        content.StartWithPools();
        Spawn(R"({"components": {"GameApp": {"gamePlay": "Browse"}}})");
        GameApp::mSaveFPS = 45;
    }

    // Frames with the loader threads' reads done before each, as a window's frames find them.
    void RunUntilSettled(int frames = 600) {
        for (int frame = 0; frame < frames; ++frame) {
            Orlin::AssetBundleWorker::WaitForReads();
            RunFrames();
        }
    }

    // The children of a root of the scene.
    static std::vector<std::string> Under(std::string_view root) {
        std::vector<std::string> names;
        const GameObject* object = GameObject::Find(root);
        if (!object) return names;
        for (int i = 0; i < object->GetTransform().ChildCount(); ++i)
            names.push_back(object->GetTransform().Child(i).GetGameObject().Name());
        return names;
    }

    LogCapture log;
    EventCapture events;
};

TEST_F(SceneLoading, AScenesTemplatesGoUnderItsRootsAndTheNextLoadReplacesThem) {
    SceneLoad::Load("a", false);
    EXPECT_TRUE(SceneLoad::IsLoading());
    RunUntilSettled();
    EXPECT_THAT(events.Take(), ElementsAre("SCENE_LOAD_FINISHED(a)"));
    EXPECT_THAT(Under("GUI"), ElementsAre("Panela"));

    SceneLoad::Load("b", true);
    RunUntilSettled();
    EXPECT_THAT(events.Take(), ElementsAre("SCENE_UNLOAD(b)", "SCENE_LOAD_FINISHED(b)"));
    EXPECT_THAT(Under("GameNode"), ElementsAre("Boardb"));
    EXPECT_FALSE(GameObject::Find("GUI/Panela"));
    EXPECT_FALSE(SceneLoad::IsLoading());
    EXPECT_EQ(Application::targetFrameRate, 45);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(SceneLoading, ALoadThatReplacesAnotherLeavesNothingOfIt) {
    // At each phase of the first load: fade, assets, build, and the settle phase after its event (0).
    for (const int framesBefore : {1, 4, 8, 0}) {
        SceneLoad::Load("a", false);
        if (framesBefore > 0) RunFrames(framesBefore);
        while (framesBefore == 0 && events.Take().empty()) RunFrames();
        SceneLoad::Load("b", false);
        RunUntilSettled();
        EXPECT_THAT(events.Take(), testing::Contains("SCENE_LOAD_FINISHED(b)")) << framesBefore;
        EXPECT_THAT(events.Take(), IsEmpty());
        EXPECT_THAT(Under("GUI"), ElementsAre("Panelb")) << framesBefore;
        EXPECT_EQ(Orlin::AssetBundleManager::RequestCount(), 0) << framesBefore;
        EXPECT_FALSE(SceneLoad::IsLoading());
        EXPECT_EQ(Application::targetFrameRate, 45);
    }
}

TEST_F(SceneLoading, ABadIndexStopsARunningLoadCleanly) {
    SceneLoad::Load("a", false);
    RunFrames(4);
    SceneLoad::Load("bad", false);
    EXPECT_FALSE(SceneLoad::IsLoading());
    EXPECT_EQ(Application::targetFrameRate, 45);
    RunUntilSettled();
    EXPECT_THAT(events.Take(), IsEmpty());
    EXPECT_EQ(Orlin::AssetBundleManager::RequestCount(), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith("Bad scene json file ScenesList/bad/index")));

    SceneLoad::Load("missing", false);
    EXPECT_FALSE(SceneLoad::IsLoading());
}

TEST_F(SceneLoading, AMissingTemplateIsLoggedAndTheSaveIsStillRead) {
    Files::MakeFolder(UJsonBaseC::ConfigDir());
    Files::Replace(BrevikSave::GetInstance().mConfigUri, R"({"LevelSave":"progress"})");
    SceneLoad::Load("gaps", true);
    RunUntilSettled();
    EXPECT_THAT(events.Take(), ElementsAre("SCENE_LOAD_FINISHED(gaps)"));
    EXPECT_THAT(Under("GUI"), ElementsAre("Panel"));
    EXPECT_FALSE(GameObject::Find("GameNode"));
    EXPECT_THAT(log.TakeErrors(),
                testing::Contains(testing::HasSubstr("failed load async asset ScenesList/gaps/gui/Missing")));
    EXPECT_TRUE(LocalSave::mArchiveIsLoaded);
    EXPECT_EQ(BrevikSave::GetInstance().mFruitsGameSave, "progress");
}

// A load ends once the device has every texture made ready during it, however long their making takes, so that the
// screen's first frames send none; and no frame of the load makes them or waits for them meanwhile.
TEST_F(SceneLoading, ALoadEndsOnceTheDeviceHasItsTexturesAndNoFrameWaitsForThem) {
    using namespace std::string_view_literals;
    GraphicsDevice::Get();
    std::binary_semaphore released(0);
    bool waitedOut = false;
    // Read again, after an eviction, until the test lets the reading end, which is longer than the rest of the load
    // takes.
    const AssetRef<Texture> picture =
        MakeAsset<Texture>(RawTexture{.width = 1, .height = 1, .bytes = "\xff\0\0\xff"sv}, [&] {
            waitedOut = !released.try_acquire_for(std::chrono::seconds(3));
            return std::string("\xff\0\0\xff"sv);
        });
    picture->Evict();
    GpuTextures::Prepare(*picture);
    ASSERT_EQ(GpuTextures::PendingCount(), 1);
    SceneLoad::Load("a", false);
    RunUntilSettled(100);
    EXPECT_TRUE(SceneLoad::IsLoading());
    released.release();
    for (int frame = 0; frame < 600 && events.Take().empty(); ++frame) {
        Orlin::AssetBundleWorker::WaitForReads();
        GpuTextures::WaitUntilMade();
        RunFrames();
    }
    EXPECT_FALSE(waitedOut) << "a frame waited for the texture's pixels";
    EXPECT_FALSE(SceneLoad::IsLoading());
    EXPECT_EQ(GpuTextures::PendingCount(), 0);
    EXPECT_THAT(Under("GUI"), ElementsAre("Panela"));
}

// Giving a large texture its room on the device is a single call that no budget divides: the screen opens in the frame
// after it, not in it.
TEST_F(SceneLoading, TheScreenOpensAfterTheFrameThatGivesALargeTextureItsRoom) {
    GraphicsDevice::Get();
    std::binary_semaphore released(0);
    const std::string pixels(static_cast<size_t>(512) * 600 * 4, '\x7f');
    const AssetRef<Texture> picture = MakeAsset<Texture>(RawTexture{.width = 512, .height = 600, .bytes = pixels}, [&] {
        released.acquire();
        return pixels;
    });
    picture->Evict();
    GpuTextures::Prepare(*picture);
    SceneLoad::Load("a", false);
    RunUntilSettled(100);
    ASSERT_TRUE(SceneLoad::IsLoading());
    events.Take();
    released.release();
    GpuTextures::WaitUntilMade();
    RunFrames();
    EXPECT_TRUE(GpuTextures::GaveLargeRoomThisFrame());
    EXPECT_TRUE(SceneLoad::IsLoading());
    EXPECT_THAT(events.Take(), IsEmpty());
    RunFrames();
    EXPECT_FALSE(SceneLoad::IsLoading());
    EXPECT_EQ(GpuTextures::PendingCount(), 0);
}

// What the scripts preload comes with the scene and stays loaded for them while the scene is on, even when they never
// take it; the next scene's load lets it go unless that scene preloads it too, which does not read it again.
TEST_F(SceneLoading, APreloadedAssetStaysLoadedWhileItsSceneIsOn) {
    using Orlin::AssetBundleManager;
    SceneLoad::Preload("extra/Thing");
    SceneLoad::Load("a", false);
    RunUntilSettled();
    EXPECT_TRUE(AssetBundleManager::GetAsset("extra/Thing"));

    SceneLoad::Preload("extra/Thing");
    SceneLoad::Load("b", false);
    RunUntilSettled();
    const int loads = AssetBundleManager::mLoadCount;
    EXPECT_TRUE(SceneLoad::GetPreloadAsset("extra/Thing"));
    EXPECT_EQ(AssetBundleManager::mLoadCount, loads);

    SceneLoad::Load("a", false);
    RunUntilSettled();
    EXPECT_FALSE(AssetBundleManager::GetAsset("extra/Thing"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// What only the last scene preloaded is let go before the next scene's own assets load, so that the pictures of both
// are never held at once.
TEST_F(SceneLoading, WhatOnlyTheLastScenePreloadedGoesBeforeTheNextScenesAssetsLoad) {
    using Orlin::AssetBundleManager;
    SceneLoad::Preload("extra/Thing");
    SceneLoad::Load("a", false);
    RunUntilSettled();
    const Ref<Object> thing = AssetBundleManager::GetAsset("extra/Thing").object();
    ASSERT_TRUE(thing);

    SceneLoad::Preload("extra/Picture");
    SceneLoad::Load("b", false);
    for (int frame = 0; frame < 600 && !AssetBundleManager::GetAsset("extra/Picture"); ++frame) {
        Orlin::AssetBundleWorker::WaitForReads();
        RunFrames();
    }
    ASSERT_TRUE(AssetBundleManager::GetAsset("extra/Picture"));
    EXPECT_FALSE(thing) << "the last scene's preload was still held";
    RunUntilSettled();
    EXPECT_TRUE(SceneLoad::GetPreloadAsset("extra/Picture"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// What the next scene preloads and only the last one held, until it ended, is not thrown away and read again.
TEST_F(SceneLoading, WhatOnlyTheLastSceneHeldAndTheNextPreloadsIsNotReadAgain) {
    using Orlin::AssetBundleManager;
    SceneLoad::Load("a", false);
    RunUntilSettled();
    std::optional<Orlin::LoadedAsset> heldByTheScene = AssetBundleManager::Load("extra/Picture");
    const Ref<Object> picture = heldByTheScene->object();
    ASSERT_TRUE(picture);

    SceneLoad::Preload("extra/Picture");
    SceneLoad::Load("b", false);
    heldByTheScene.reset();
    RunUntilSettled();
    EXPECT_TRUE(picture) << "it was thrown away";
    EXPECT_EQ(SceneLoad::GetPreloadAsset("extra/Picture").object(), picture.Get());
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// A template is decoded at once, on the main thread, and reads there whatever it names that has not loaded: the
// pictures that the scene asks for with it come first, from the loader threads, whatever the order of the list.
TEST_F(SceneLoading, WhatATemplateNamesIsReadInTheBackgroundBeforeIt) {
    Orlin::AssetBundleUri::mIsWarnEnable = true;
    for (const char* name : {"extra/Look", "extra/Thing", "extra/Picture"}) SceneLoad::Preload(name);
    SceneLoad::Load("a", false);
    RunUntilSettled();
    Orlin::AssetBundleUri::mIsWarnEnable = false;
    EXPECT_THAT(log.TakeNotes(), Contains(HasSubstr("OnMain, extra/Picture")));
    EXPECT_TRUE(SceneLoad::GetPreloadAsset("extra/Look"));
    EXPECT_TRUE(SceneLoad::GetPreloadAsset("extra/Thing"));
    EXPECT_THAT(Under("GUI"), ElementsAre("Panela"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace veldrane::test
