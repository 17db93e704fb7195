#include "luaapi/services/LuaToPlaySound.h"

#include "config/records/MBRecords.h"
#include "foundation/GameGlobal.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioSourceMgr.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

constexpr uint32_t kNothing = 0;

// A number and a text that reads as one are told apart by their type, so that "12" is a clip's name.
bool IsId(int index) { return lua_type(State(), index) == LUA_TNUMBER; }
bool IsName(int index) { return lua_type(State(), index) == LUA_TSTRING; }

}  // namespace

int LuaToPlaySound::PlaySound(lua_State*) {
    if (IsId(1)) return Put(AudioSourceMgr::PlaySound(Get<int>(1)));
    if (IsName(1)) return Put(AudioSourceMgr::PlaySound(Get<std::string_view>(1)));
    return Put(kNothing);
}

int LuaToPlaySound::StopSound(lua_State*) {
    AudioSourceMgr::StopSound(Get<uint32_t>(1));
    return 0;
}

int LuaToPlaySound::PlayMusic(lua_State*) {
    const bool loop = Get<bool>(2);
    const bool musicOn = GameGlobal::SwitchMusic > 0;
    if (IsId(1)) {
        const mb_data_sound_list* row = mb_data_sound_list::Find(Get<int>(1));
        return Put(row && musicOn ? AudioSourceMgr::PlayMusic(row->path, loop) : kNothing);
    }
    return Put(IsName(1) && musicOn ? AudioSourceMgr::PlayMusic(Get<std::string_view>(1), loop) : kNothing);
}

int LuaToPlaySound::StopMusic(lua_State*) {
    AudioSourceMgr::StopMusic(Get<uint32_t>(1));
    return 0;
}

// Without a second argument it mutes; with one, nil included, it follows its truth.
int LuaToPlaySound::SetMuteMusic(lua_State*) {
    if (AudioSource* music = AudioSourceMgr::GetMusic(Get<uint32_t>(1))) music->mute = !IsArg(2) || Get<bool>(2);
    return 0;
}

int LuaToPlaySound::IsSoundPlaying(lua_State*) {
    const AudioSource* sound = AudioSourceMgr::GetSound(Get<uint32_t>(1));
    return Put(sound && sound->IsPlaying());
}

}  // namespace veldrane::GameMod
