// The update screen, which comes before the game in updater mode. It runs the update script, shows its progress in the
// first half of the bar and the game's loading in the second, and removes itself once the first scene is there.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Bundle.h"

namespace veldrane {

class Label;
class ProgressBar;
class UpdateScript;

class GameUpdater final : public Behaviour {
public:
    static void Describe(Type<GameUpdater>& type);
    GameUpdater();
    ~GameUpdater() override;

    // The groups of system languages.
    static constexpr int kChinese = 1;
    static constexpr int kWestern = 2;
    static constexpr int kJapanese = 3;
    static int IsCN();

    static inline Ref<GameUpdater> mInstance;
    static inline std::optional<std::string> scriptFile;
    // Runs before the update script.
    static inline std::optional<std::string> extraScript;

    static void PreloadUpdateBundle();
    static void Init();
    static void DialogButtonClick(std::string_view functionName);

    // From 0 to 1. A negative one leaves the bar where it is.
    void SetProgress(float percent);
    void SetProgress(float percent, std::string_view text);
    void SetVersionText(std::string_view text);
    void OnProgressChange();

    void SendVoidOpRetryUpdate();
    void SendVoidOpSwitch2Game();

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct GxWrapBundleInfo {
        std::string uri;
        std::shared_ptr<Bundle> bundle;
        AsyncOperation<std::vector<AssetRef<Object>>> request;
    };

    static void LoadUpdateBundle();
    static Routine DoUpdaterRoutine();
    static bool LoadUpdateAssets();

    Routine doLoadUpdate();
    Routine Waiting2Retry();
    Routine Waiting2Game();
    Routine Waiting2Glue();
    Routine StepBar(float distance);

    static inline std::optional<GxWrapBundleInfo> mUpdateBundleInfo;
    static inline std::shared_ptr<Bundle> mBundleUpdater;
    static inline int updaterLoadCount = 0;

    Ref<Label> m_VersionLabel, m_ProgressText, m_PromptTitle;
    Ref<ProgressBar> m_ProgressBar;
    Ref<GameObject> m_LOGO_zh, m_LOGO_us, m_LOGO_jp;
    // Closed before the game's own Lua state is made.
    std::unique_ptr<UpdateScript> mBindLuaState;
};

// On a button of the update screen's dialogs: its click goes to the update script.
class ButtonCallLua final : public Behaviour {
public:
    static void Describe(Type<ButtonCallLua>& type);

    void onClick() const { GameUpdater::DialogButtonClick(luaFunction); }

    std::string luaFunction;
};

}  // namespace veldrane
