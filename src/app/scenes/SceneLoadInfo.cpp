#include "app/scenes/SceneLoadInfo.h"

#include "app/saves/LocalSave.h"
#include "app/scenes/SceneDataTool.h"
#include "app/scenes/SceneLoad.h"
#include "app/startup/CameraFade.h"
#include "app/startup/GameApp.h"
#include "assets/AssetBundleManager.h"
#include "assets/pools/AssetPoolManager.h"
#include "assets/prefabs/PrefabManager.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/TinyPerf.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/EngineLog.h"
#include "platform/render/gpu/GpuTextures.h"
#include "platform/widgets/UiRoot.h"
#include "platform/widgets/text/GlyphAtlas.h"
#include "platform/widgets/text/Label.h"

#include <algorithm>

namespace veldrane {
namespace {

using Orlin::AssetBundleManager;

constexpr WaitForEndOfFrame kEndOfFrame = CoroutineTool::waitForEndOfFrame;
// What the asset step loads at once on the main thread in one frame, in bytes read: a frame's share of the load's work,
// counted in bytes rather than time, so that a load takes the same frames in every run and on every machine. One
// larger than this has a frame of its own.
constexpr int64_t kAtOnceBytesPerFrame = 256 * 1024;
constexpr size_t kMaxRequestsInFlight = 40;
// What the glyph step makes in one frame, in pixels of glyphs, a pair measured for its kerning counting as the pixels
// that cost as much to make: a frame's share of the work, counted rather than timed, as the asset step's is.
constexpr int64_t kGlyphPixelsPerFrame = 24 * 1024;
constexpr int64_t kPixelsPerPair = 64;

bool IsPending(const Orlin::RequestPtr& request) { return request && !request->IsDone(); }

constexpr float kFadeOutSeconds = 0.3f;
constexpr float kFadeInSeconds = 1;
constexpr float kFadeInDelaySeconds = 0.2f;

}  // namespace

SceneLoadInfo::SceneLoadInfo(bool blackScreen, bool hasPreScene)
    : mNameId(SceneDataTool::mNameId),
      mScenePath(SceneDataTool::mScenePath),
      mBlackScreen(blackScreen),
      mHasPreScene(hasPreScene) {}

Routine SceneLoadInfo::Load() {
    // Shared with the fade, which may outlive this load.
    const auto blackReached = std::make_shared<bool>(false);
    if (mBlackScreen) {
        CameraFade::StartAlphaFade(0, 1, kFadeOutSeconds, 0, [blackReached] { *blackReached = true; });
        co_yield CoroutineTool::waitForSeconds_0_5;
    }
    co_yield kEndOfFrame;
    co_yield AssetBundleManager::WaitForUnloadUnusedAssets();

    if (SceneLoad::mScene0) {
        mHasPreScene = true;
        co_yield StepLoop(UnloadCallback(), 0.01f);
    }
    SceneLoad::mScene0.emplace();
    co_yield StepLoop(LoadConfigCallback(), 0.03f);
    co_yield StepLoop(LoadAssetCallback(), 0.9f);
    co_yield StepLoop(MakeGlyphsCallback(), 0.9f);
    // Apart from the asset step, so that the save is read even when that failed.
    co_yield BeginScene();
    co_yield StepLoop(BuildSceneCallback(), 1);

    if (!mBlackScreen) co_return;
    while (!*blackReached) co_yield kNextFrame;
    CameraFade::StartAlphaFade(1, 0, kFadeInSeconds, kFadeInDelaySeconds);
}

void SceneLoadInfo::Clear() {
    mCacheDic.clear();
    mCachePrefabNames.clear();
    mWdgtNames.clear();
    mGameNodeNames.clear();
    for (const Orlin::RequestPtr& request : std::exchange(mRequestQueue, {})) {
        if (request) request->Release();
    }
    for (const auto& [name, request] : std::exchange(mReadAheads, {})) request->Release();
    AssetBundleManager::DropReadAheads();
}

float SceneLoadInfo::Progress() const { return Clamp01(Lerp(mPrevProgress, mNextProgress, mStepProgress)); }

void SceneLoadInfo::SetAssetProgress(size_t done, size_t count) {
    SetStepProgress(static_cast<float>(done) / static_cast<float>(count));
}

Routine SceneLoadInfo::StepLoop(Routine step, float targetProgress) {
    mStepProgress = 0;
    mPrevProgress = std::exchange(mNextProgress, targetProgress);
    for (;;) {
        // The frame in which a large texture was given its room on the device does no more of the load's work.
        if (GpuTextures::GaveLargeRoomThisFrame()) {
            co_yield kEndOfFrame;
            continue;
        }
        bool waits = false;
        RunGuarded([&] { waits = step.Step(); });
        if (!waits) break;
        co_yield std::move(step.Current());
    }
}

Routine SceneLoadInfo::UnloadCallback() {
    K2UI2DParent::CallOnEvent("SCENE_UNLOAD", mNameId);
    SceneLoad::EndScene();
    co_yield kEndOfFrame;
}

Routine SceneLoadInfo::LoadConfigCallback() {
    for (const std::string& file : SceneDataTool::mInfo.GUI) mWdgtNames.push_back(mScenePath + "/gui/" + file);
    for (const std::string& file : SceneDataTool::mInfo.GameNode)
        mGameNodeNames.push_back(mScenePath + "/independent/" + file);
    mCachePrefabNames = mWdgtNames;
    mCachePrefabNames.insert(mCachePrefabNames.end(), mGameNodeNames.begin(), mGameNodeNames.end());
    co_yield kEndOfFrame;
}

Routine SceneLoadInfo::LoadAssetCallback() {
    // Before the unload, so that what the two scenes share stays loaded: the scene's templates, and of what the scripts
    // preload whatever is loaded already, which the last scene may have held until it ended.
    LoadAtOnce();
    for (const std::string& name : SceneLoad::mPreloadAssetsList) {
        if (Orlin::LoadedAsset asset = AssetBundleManager::GetAsset(name)) mCacheDic[name] = std::move(asset);
    }
    // The last scene has ended and asks for nothing more: the rest of what it preloaded goes in the unload, before this
    // scene's own assets are read and sent, so that the two scenes' pictures are not on the device at once.
    SceneLoad::mCachePreloadAssetsDic.clear();
    if (mHasPreScene) {
        PrefabManager::Clear();
        AssetPoolManager::Clear();
        co_yield kEndOfFrame;
        if (!GameGlobal::IsGmGlobalFlag("DisablePreUnloadAssets")) {
            AssetBundleManager::UnloadUnusedAssets();
            co_yield AssetBundleManager::WaitForUnloadUnusedAssets();
        }
    }

    const std::vector<std::string> preloaded = std::exchange(SceneLoad::mPreloadAssetsList, {});
    mCachePrefabNames.insert(mCachePrefabNames.end(), preloaded.begin(), preloaded.end());
    // A template is decoded at once, and what it names that is not loaded yet is read then, on the main thread: its
    // pictures are asked for first, so that the loader threads read them before it.
    std::vector<std::string> inBackground;
    std::vector<std::string> atOnce;
    for (std::string& name : mCachePrefabNames)
        (AssetBundleManager::BoostLoadsAtOnce(name) ? atOnce : inBackground).push_back(std::move(name));
    // Those too large for a frame's budget have their bundles read and checked on the loader threads meanwhile, so that
    // loading them at once only decodes.
    for (const std::string& name : atOnce) {
        if (AssetBundleManager::AtOnceBytes(name) <= kAtOnceBytesPerFrame) continue;
        if (Orlin::RequestPtr read = AssetBundleManager::ReadAhead(name)) mReadAheads.emplace(name, std::move(read));
    }
    mCachePrefabNames = std::move(inBackground);
    mCachePrefabNames.insert(mCachePrefabNames.end(), atOnce.begin(), atOnce.end());
    const size_t count = mCachePrefabNames.size();
    for (size_t loadIndex = PostAndTake(0); loadIndex < count; loadIndex = PostAndTake(loadIndex)) {
        SetAssetProgress(loadIndex, count);
        co_yield kEndOfFrame;
    }
    // What was loaded for the scripts stays loaded for them while the scene is on, until the next scene's load lets
    // it go; the unload at the end of this one would otherwise throw it away before anyone asked for it.
    CheckAssets(preloaded);
}

// The glyphs that the labels of the scene's templates draw, made a share a frame, so that the frame that opens its
// screen finds them made and only gives them their room in the atlas. Those of labels switched off in their template
// wait until they are shown. The templates are laid out for the UI root that one of them has, or else the one in the
// scene.
Routine SceneLoadInfo::MakeGlyphsCallback() {
    GlyphAtlas::ForgetPrepared();
    Ref<GameObject> place;
    std::vector<Ref<Label>> labels;
    for (const std::string& name : mCachePrefabNames) {
        const auto cached = mCacheDic.find(name);
        GameObject* tree = cached == mCacheDic.end() ? nullptr : cached->second.As<GameObject>();
        if (!tree) continue;
        if (!place && tree->GetComponent<UiRoot>()) place = *tree;
        tree->GetComponentsInChildren(labels);
    }
    if (!place) place = K2UI2DParent::ParentCanvas;
    if (labels.empty() || !place) co_return;

    // Apart from the asset step's last templates.
    co_yield kEndOfFrame;
    int64_t spent = 0;
    for (const Ref<Label>& label : labels) {
        if (spent >= kGlyphPixelsPerFrame) {
            co_yield kEndOfFrame;
            spent = 0;
        }
        if (!place) co_return;
        if (!label) continue;
        const Label::GlyphWork work = label->MakeGlyphsReady(*place);
        spent += work.pixels + work.pairs * kPixelsPerPair;
    }
    if (spent > 0) co_yield kEndOfFrame;
}

void SceneLoadInfo::LoadAtOnce() {
    for (const std::string& name : mCachePrefabNames) {
        if (Orlin::LoadedAsset asset = AssetBundleManager::Load(name)) mCacheDic[name] = std::move(asset);
    }
    FWDebugUtil::LogNote("[LoadAssetCallback] cached assets = {0}, all assets = {1}", mCacheDic.size(),
                         mCachePrefabNames.size());
}

size_t SceneLoadInfo::PostAndTake(size_t loadIndex) {
    int64_t spent = 0;
    const size_t count = mCachePrefabNames.size();
    while (loadIndex < count) {
        while (mRequestQueue.size() < kMaxRequestsInFlight && loadIndex + mRequestQueue.size() < count) {
            const std::string& name = mCachePrefabNames[loadIndex + mRequestQueue.size()];
            if (AssetBundleManager::BoostLoadsAtOnce(name)) {
                // It waits until what was asked for before it has loaded, since it may name it, and for its read.
                if (std::ranges::any_of(mRequestQueue, IsPending)) break;
                if (const auto read = mReadAheads.find(name); read != mReadAheads.end() && !read->second->IsDone())
                    break;
                const int64_t bytes = AssetBundleManager::AtOnceBytes(name);
                if (spent > 0 && spent + bytes > kAtOnceBytesPerFrame) break;
                spent += bytes;
            }
            mRequestQueue.push_back(AssetBundleManager::LoadAsyncBoost(name));
        }
        if (mRequestQueue.empty() || (mRequestQueue.front() && !mRequestQueue.front()->IsDone())) break;
        Take(mCachePrefabNames[loadIndex++]);
    }
    return loadIndex;
}

void SceneLoadInfo::Take(const std::string& name) {
    const Orlin::RequestPtr request = std::move(mRequestQueue.front());
    mRequestQueue.pop_front();
    if (request && request->data()) {
        mCacheDic[name] = request->data();
    } else {
        FWDebugUtil::LogError("SceneLoad {0} : failed load async asset {1} ", mScenePath, name);
    }
    if (request) request->Release();
}

Routine SceneLoadInfo::BeginScene() {
    {
        const Orlin::TinyPerf perf("GameGlobal");
        RunGuarded(GameGlobal::OnBeginScene);
        RunGuarded(LocalSave::OnBeginScene);
    }
    SetStepProgress(1);
    co_yield kEndOfFrame;
}

Routine SceneLoadInfo::BuildSceneCallback() {
    const Ref sceneNode = MakeRoot("GameNode", mGameNodeNames);
    SetStepProgress(0.35f);
    co_yield kEndOfFrame;

    InstantiateUnder(MakeRoot("GUI", mWdgtNames), mWdgtNames);
    SetStepProgress(0.52f);
    co_yield kEndOfFrame;

    SetStepProgress(0.74f);
    co_yield kEndOfFrame;

    InstantiateUnder(sceneNode, mGameNodeNames);
    SetStepProgress(0.95f);
    co_yield kEndOfFrame;

    SetStepProgress(1);
    co_yield kEndOfFrame;
}

GameObject* SceneLoadInfo::MakeRoot(const char* name, std::span<const std::string> templates) const {
    if (templates.empty() || !SceneLoad::mScene0) return nullptr;
    GameObject& root = GameObject::Create(name);
    SceneLoad::mScene0->Add(root);
    return &root;
}

void SceneLoadInfo::InstantiateUnder(const Ref<GameObject>& root, std::span<const std::string> templates) const {
    for (const std::string& name : templates) GetInst(name, &root->GetTransform());
}

GameObject* SceneLoadInfo::GetInst(std::string_view name, Transform* parent) const {
    const auto cached = mCacheDic.find(name);
    const GameObject* original = cached == mCacheDic.end() ? nullptr : cached->second.As<GameObject>();
    return original ? &Instantiate(*original, parent) : nullptr;
}

void SceneLoadInfo::CheckAssets(std::span<const std::string> preloaded) const {
    SceneLoad::mCachePreloadAssetsDic.clear();
    for (const std::string& name : preloaded) {
        if (const auto cached = mCacheDic.find(name); cached != mCacheDic.end())
            SceneLoad::mCachePreloadAssetsDic.insert(*cached);
    }
}

}  // namespace veldrane
