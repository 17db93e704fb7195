#include "luaapi/services/ServiceFunctions.h"

#include "foundation/base/GameGlobal.h"
#include "luaapi/services/LuaToHttpRequest.h"
#include "luaapi/services/LuaToPlaySound.h"
#include "luahost/LuaRgsHelper.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;

constexpr LuaBinding kServiceFunctions[] = {
    {"NetWWWRequest", LuaToHttpRequest::NetWWWRequest},
    {"NetStopWWWRequest", LuaToHttpRequest::NetStopWWWRequest},
    {"Game_PlaySound", LuaToPlaySound::PlaySound},
    {"Game_StopSound", LuaToPlaySound::StopSound},
    {"Game_PlayMusic", LuaToPlaySound::PlayMusic},
    {"Game_StopMusic", LuaToPlaySound::StopMusic},
    {"Game_SetMuteMusic", LuaToPlaySound::SetMuteMusic},
    {"Game_IsSoundPlaying", LuaToPlaySound::IsSoundPlaying},
    {"Game_SetSoundEnable", Bound<&GameGlobal::SetSoundEnable>},
    {"Game_SetMusicEnable", Bound<&GameGlobal::SetMusicEnable>},
    {"Game_GetSoundEnable", Bound<&GameGlobal::GetSoundEnable>},
    {"Game_GetMusicEnable", Bound<&GameGlobal::GetMusicEnable>},
    {"Game_GetMusicVolume", Bound<&GameGlobal::GetMusicVolume>},
    {"Game_GetSoundVolume", Bound<&GameGlobal::GetSoundVolume>},
    {"Game_SetMusicVolume", Bound<&GameGlobal::SetMusicVolume>},
    {"Game_SetSoundVolume", Bound<&GameGlobal::SetSoundVolume>},
};

}  // namespace

std::span<const LuaBinding> ServiceFunctions() { return kServiceFunctions; }

}  // namespace veldrane::GameMod
