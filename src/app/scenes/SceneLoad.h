// Switches from one scene of the game to another over several frames. A scene is the templates of an index,
// instantiated under the roots "GUI" and "GameNode". A new load replaces one that is running.
#pragma once

#include "app/scenes/Scene1.h"
#include "assets/table/LoadedAsset.h"
#include "platform/core/StringMap.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace veldrane {

class SceneLoadInfo;

class SceneLoad {
public:
    // Whether a load ends with the settle phase, in which what the new scene asks for is loaded within the frame.
    static inline bool mForceSync = true;

    // With a bad index nothing is loaded, and a running load is stopped all the same.
    static void Load(std::string_view nameId, bool blackFill);
    static float progress();
    static bool IsLoading() { return mIsLoadScene; }
    static bool IsAssetUnsafe();
    static bool HasScene() { return mScene0.has_value(); }
    static Routine UnloadRoutine();

    // Has the next load bring this asset in too.
    static void Preload(std::string_view file);
    static void PreloadClear();
    // Takes it out of the preload cache, or else loads it at once.
    static Orlin::LoadedAsset GetPreloadAsset(std::string_view file);
    template <class T>
    static auto GetPreloadAsset(std::string_view file) {
        return GetPreloadAsset(file).template As<T>();
    }

private:
    friend class SceneLoadInfo;

    static Routine LoadSafeWrap(std::shared_ptr<SceneLoadInfo> load, int serial);
    static Routine Settle(int serial);
    static void EndScene();
    static void Abandon();

    // Both only until the scene is built.
    static inline RoutineHandle mCoroutine;
    static inline std::shared_ptr<SceneLoadInfo> mLoadInfo;
    // Of the newest load. One that finds a later number here has been superseded, and touches nothing more.
    static inline int mSerial = 0;

    static inline float m_fLastProgress = 0;
    static inline std::optional<Scene1> mScene0;
    static inline bool mIsLoadScene = false;
    static inline std::vector<std::string> mPreloadAssetsList;
    static inline StringMap<Orlin::LoadedAsset> mCachePreloadAssetsDic;
};

}  // namespace veldrane
