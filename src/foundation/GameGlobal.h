// The flags that the whole client shares, and the front door to the player's sound preferences. Main thread only.
#pragma once

#include "platform/core/Hook.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veldrane {

class GameObject;
class JsonGamePrefs;

class GameGlobal {
public:
    // The layer that isolates a widget for a snapshot, and the camera mask that shows nothing else.
    static constexpr int Gui2Culling = 11;
    static constexpr int nUiCamera2Culling = 1 << Gui2Culling;

    // 1 once the phone plugin has reported that the player is in the European Economic Area.
    static inline int IsEEA = 0;
    // The target frame rate. A change takes effect when the application shell next applies it.
    static inline int FPS = 60;
    static inline int NoADS = 0;
    static inline int TestADS = 0;
    // The preferred server, until the probe finds a faster one.
    static inline std::string OptIP = "server.veldrane.invalid";
    // Scripts can start music only while this is above 0.
    static inline int SwitchMusic = 1;
    // While set, no clean-up calls into Lua.
    static inline bool IsAppExit = false;
    static inline bool IsAppStarted = false;
    static inline bool IsEnableAtlasAutoUnload = true;
    // The music that was started last.
    static inline uint32_t BGMHandle = 0;

    // The sound manager sets these when it starts, to hear of a changed switch or volume.
    static inline Hook<void()> onMusicSettingChanged{"GameGlobal::onMusicSettingChanged"};
    static inline Hook<void()> onSoundSettingChanged{"GameGlobal::onSoundSettingChanged"};

    static void OnBeginScene() { LoadConfig(); }
    // Reads the preferences file on the first call only. Until then the getters give true and 1, and the setters do
    // nothing; afterwards every setter saves the file at once.
    static JsonGamePrefs& LoadConfig();

    static bool GetMusicEnable();
    static bool GetSoundEnable();
    static bool GetVoiceEnable();
    static void SetMusicEnable(bool enable);
    static void SetSoundEnable(bool enable);
    static void SetVoiceEnable(bool enable);

    // Stored as whole percent: truncated, and not clamped.
    static float GetMusicVolume();
    static float GetSoundVolume();
    static float GetVoiceVolume();
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static void SetVoiceVolume(float volume);

    // Named debug flags. Letter case does not matter, and a flag that was never set is false.
    static void SetGmGlobalFlag(std::string_view name, bool value);
    static bool IsGmGlobalFlag(std::string_view name);

    // "/GUI/Panel/Button", for error messages.
    static std::string GetGameObjectPath(const GameObject& object);
};

}  // namespace veldrane
