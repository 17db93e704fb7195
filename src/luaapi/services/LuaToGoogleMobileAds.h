// The scripts' ads: the component on the ads holder, its ids, requests, shows, statuses and reward. Every function
// but GO_AdMobGetInstance raises "bad google admob mgr instance" while there is no holder.
#pragma once

#include "luahost/binding/Registration.h"

namespace veldrane {

class LuaToGoogleMobileAds {
public:
    static int GO_AdMobInstall(lua_State* L);
    static int GO_AdMobReset(lua_State* L);
    static int GO_RequestRewardBasedVideo(lua_State* L);
    static int GO_RequestInterstitial(lua_State* L);
    static int GO_RequestBanner(lua_State* L);
    static int GO_CloseBanner(lua_State* L);
    static int GO_ShowRewardBasedVideo(lua_State* L);
    static int GO_ShowInterstitial(lua_State* L);
    static int GO_ShowBanner(lua_State* L);
    static int GO_AdMobSetStatus(lua_State* L);
    static int GO_AdMobClearReward(lua_State* L);
    static int GO_AdMobGetInstance(lua_State* L);
    static int GO_AdMobStatic(lua_State* L);
};

}  // namespace veldrane
