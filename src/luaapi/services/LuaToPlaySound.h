// The scripts' sound: effects and music by sound id or clip name, and the player's sound and music settings. Handles
// are the sound manager's, unsigned 32-bit numbers, 0 naming nothing. None of these raises.
#pragma once

#include "luahost/binding/Registration.h"

namespace veldrane::GameMod {

class LuaToPlaySound {
public:
    static int PlaySound(lua_State* L);
    static int StopSound(lua_State* L);
    static int PlayMusic(lua_State* L);
    static int StopMusic(lua_State* L);
    static int SetMuteMusic(lua_State* L);
    static int IsSoundPlaying(lua_State* L);
};

}  // namespace veldrane::GameMod
