// One scene load in progress: its steps, its progress, and the assets that it holds until the scene is built. It
// belongs to its routine, so a load that is stopped lets go of everything.
#pragma once

#include "assets/Request.h"
#include "platform/core/StringMap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

#include <deque>

namespace veldrane {

class SceneLoadInfo {
public:
    // For the scene that SceneDataTool has just read. `hasPreScene` tells that the load which this one replaces has
    // already ended the previous scene.
    SceneLoadInfo(bool blackScreen, bool hasPreScene);
    SceneLoadInfo(const SceneLoadInfo&) = delete;
    ~SceneLoadInfo() { Clear(); }

    Routine Load();
    void Clear();

    const std::string& NameId() const { return mNameId; }
    bool FadesToBlack() const { return mBlackScreen; }
    bool HasPreScene() const { return mHasPreScene; }
    float Progress() const;

    // Null when this load holds no template of that name.
    GameObject* GetInst(std::string_view name, Transform* parent = nullptr) const;
    // Makes those of the names that this load holds the preload cache.
    void CheckAssets(std::span<const std::string> preloaded) const;

private:
    // An exception ends the step, and not the load.
    Routine StepLoop(Routine step, float targetProgress);
    void SetStepProgress(float progress) { mStepProgress = Clamp01(progress); }
    void SetAssetProgress(size_t done, size_t count);

    Routine UnloadCallback();
    Routine LoadConfigCallback();
    Routine LoadAssetCallback();
    Routine MakeGlyphsCallback();
    Routine BeginScene();
    Routine BuildSceneCallback();

    void LoadAtOnce();
    // As many as are ready and one frame's budget allows. Gives the index of the next one to take.
    size_t PostAndTake(size_t loadIndex);
    void Take(const std::string& name);
    GameObject* MakeRoot(const char* name, std::span<const std::string> templates) const;
    void InstantiateUnder(const Ref<GameObject>& root, std::span<const std::string> templates) const;

    std::string mNameId;
    std::string mScenePath;
    bool mBlackScreen;
    bool mHasPreScene;

    float mStepProgress = 0;
    float mPrevProgress = 0;
    float mNextProgress = 0;

    std::vector<std::string> mCachePrefabNames;
    std::vector<std::string> mWdgtNames;
    std::vector<std::string> mGameNodeNames;
    StringMap<Orlin::LoadedAsset> mCacheDic;
    // A request that could not be made is null.
    std::deque<Orlin::RequestPtr> mRequestQueue;
    // The reads of the bundles that load at once, by name.
    StringMap<Orlin::RequestPtr> mReadAheads;
};

}  // namespace veldrane
