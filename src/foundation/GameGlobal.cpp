/*
 * Keeps the sound preferences and the debug flags behind static calls. LoadConfig fills the shared
 * preferences pointer that the getters and setters test first. The setters share one template,
 * which changes the field, saves the file and then runs the hook, so a listener that calls the
 * getters sees the new value.
 */
#include "foundation/GameGlobal.h"

#include "foundation/GCOptimize.h"
#include "foundation/settings/JsonGamePrefs.h"
#include "platform/core/Text.h"
#include "platform/scene/Transform.h"

namespace veldrane {
namespace {

constexpr float kPercent = 100;

std::shared_ptr<JsonGamePrefs> mJsonCfg;
IgnoreCaseMap<bool> mGmFlagDict;

bool GetSwitch(bool JsonGamePrefs::* field) { return !mJsonCfg || (*mJsonCfg).*field; }
// A stored 75 comes back as 0.75; 1 is the full volume given before the preferences are loaded.
float GetVolume(int JsonGamePrefs::* field) { return mJsonCfg ? static_cast<float>((*mJsonCfg).*field) / kPercent : 1; }

// The product is a float on purpose: as a double, 0.29 would become 28.
int ToPercent(float volume) { return TruncateTo(volume * kPercent); }

template <class Value>
void Store(Value JsonGamePrefs::* field, Value value, const Hook<void()>* apply = nullptr) {
    // Before loading, the value is dropped and no hook runs either.
    if (!mJsonCfg) return;
    (*mJsonCfg).*field = value;
    mJsonCfg->Flush();
    // Runs even when the value is the same as before. An unset hook is skipped.
    if (apply && *apply) (*apply)();
}

}  // namespace

JsonGamePrefs& GameGlobal::LoadConfig() {
    if (!mJsonCfg) {
        mJsonCfg = JsonGamePrefs::instance();
        mJsonCfg->Read();
    }
    return *mJsonCfg;
}

bool GameGlobal::GetMusicEnable() { return GetSwitch(&JsonGamePrefs::mEnableMusic); }
bool GameGlobal::GetSoundEnable() { return GetSwitch(&JsonGamePrefs::mEnableSound); }
bool GameGlobal::GetVoiceEnable() { return GetSwitch(&JsonGamePrefs::mEnableVoice); }
void GameGlobal::SetMusicEnable(bool enable) { Store(&JsonGamePrefs::mEnableMusic, enable, &onMusicSettingChanged); }
void GameGlobal::SetSoundEnable(bool enable) { Store(&JsonGamePrefs::mEnableSound, enable, &onSoundSettingChanged); }
// No hook is passed for the voice settings, so a change is saved but announced to nobody.
void GameGlobal::SetVoiceEnable(bool enable) { Store(&JsonGamePrefs::mEnableVoice, enable); }

float GameGlobal::GetMusicVolume() { return GetVolume(&JsonGamePrefs::mMusicVolume); }
float GameGlobal::GetSoundVolume() { return GetVolume(&JsonGamePrefs::mSoundVolume); }
float GameGlobal::GetVoiceVolume() { return GetVolume(&JsonGamePrefs::mVoiceVolume); }

void GameGlobal::SetMusicVolume(float volume) {
    // 0.5 is stored as 50, and 1.5 as 150, which the getter gives back as 1.5.
    Store(&JsonGamePrefs::mMusicVolume, ToPercent(volume), &onMusicSettingChanged);
}

void GameGlobal::SetSoundVolume(float volume) {
    Store(&JsonGamePrefs::mSoundVolume, ToPercent(volume), &onSoundSettingChanged);
}

void GameGlobal::SetVoiceVolume(float volume) { Store(&JsonGamePrefs::mVoiceVolume, ToPercent(volume)); }

void GameGlobal::SetGmGlobalFlag(std::string_view name, bool value) { mGmFlagDict[std::string(name)] = value; }
// Looks the name up without inserting, so asking for an unknown flag leaves the map as it was.
bool GameGlobal::IsGmGlobalFlag(std::string_view name) { return GCOptimize::X_TryGetValue(mGmFlagDict, name); }

std::string GameGlobal::GetGameObjectPath(const GameObject& object) {
    std::string path;
    // Climbs from the object to its root and puts each name in front, so the path grows from
    // "/Button" to "/Panel/Button" to "/GUI/Panel/Button".
    for (const Transform* level = &object.GetTransform(); level; level = level->Parent()) {
        path.insert(0, "/" + level->Name());
    }
    return path;
}

}  // namespace veldrane
