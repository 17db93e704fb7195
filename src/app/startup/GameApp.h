// The component on the root of the start scene. It starts the client, and everything that lasts for the whole run
// hangs under its object.
#pragma once

#include "foundation/GameGlobal.h"
#include "platform/core/Hook.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class GameApp final : public Behaviour {
public:
    static void Describe(Type<GameApp>& type);

    enum class GameChoose { Browse, Develop, Updater };

    static inline Ref<GameApp> mInstance;
    // What a scene load sets the frame rate back to.
    static inline int mSaveFPS = GameGlobal::FPS;

    // Adds the low-memory handler and the debug client to the root object. They live in a higher layer, so the
    // program sets this.
    static inline Hook<void(GameObject& root)> attachDebugClient{"GameApp::attachDebugClient"};
    // Hears that the client will never get past the start scene. The reason has been logged.
    static inline Hook<void()> onStartFailed{"GameApp::onStartFailed"};

    static GameObject* GetGameObject();
    // Milliseconds since the root component was created.
    static int GetTickCount();

    static void PreQualityDoInit();
    // Starts the phone plugin's bridge, and the consent, analytics and ads managers.
    static void PreIAPDoInit();
    static void ReportStartFailure();

    static void SetFPS(int fps);
    static void LoadFPS() { SetFPS(GameGlobal::FPS); }
    static int GetFPS();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    AssetRef<GameObject> kFadePrefab;
    GameChoose gamePlay = GameChoose::Develop;

private:
    void WatchStartUp();

    uint32_t gFixedTickCnt = 0;
    // Until the first scene has loaded.
    bool mIsStartingUp = true;
};

void Describe(EnumType<GameApp::GameChoose>& type);

}  // namespace veldrane
