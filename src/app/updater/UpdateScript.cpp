/*
 * Runs the update script and turns what it leaves behind into a verdict for the update screen. The
 * constructor prepares the Lua state with a table of native functions and build facts.
 * DoLoadUpdate then compiles the script, Run starts it, and Poll asks it how far it is. Several of
 * the native functions write straight to GameUpdater::mInstance, so the screen has to exist while
 * the script runs.
 */
#include "app/updater/UpdateScript.h"

#include "app/startup/GameAppVers.h"
#include "app/updater/GameUpdater.h"
#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/binding/Registration.h"
#include "platform/device/Preferences.h"

namespace veldrane {
namespace {

using Orlin::AssetBundleUri;

int ReturnText(lua_State* L, std::string_view text) {
    PushText(L, text);
    return 1;
}

int SetVersion(lua_State* L) {
    if (const auto version = ToText(L, 1)) {
        Preferences::SetString(GameAppVers::mPrefsClientVer, *version);
    } else {
        FWDebugUtil::LogError("setVersion parameters error.");
    }
    return 0;
}

// The text comes first and the number second. With either missing or of the wrong kind the call
// does nothing, and the script is not told.
int FireProgress(lua_State* L) {
    const auto text = ToText(L, 1);
    if (text && lua_isnumber(L, 2)) GameUpdater::mInstance->SetProgress(static_cast<float>(lua_tonumber(L, 2)), *text);
    return 0;
}

int SetVerInfo(lua_State* L) {
    if (const auto text = ToText(L, 1)) GameUpdater::mInstance->SetVersionText(*text);
    return 0;
}

int GetLocaleText(lua_State* L) {
    const auto id = ToText(L, 1);
    return id ? ReturnText(L, GameAppVers::GetLocaleText(*id)) : 0;
}

// An absent route reads as the empty text, and an empty one as no value.
int GetConfig(lua_State* L) {
    const auto key = ToText(L, 1);
    if (!key) FWDebugUtil::LogError("getConfig parameters error");
    if (!key || !GameAppVers::mRouteCfg()) return 0;
    const std::optional<std::string> route = GameAppVers::Route(*key);
    return route && route->empty() ? 0 : ReturnText(L, route.value_or(""));
}

int Print(lua_State*) { return 0; }

constexpr LuaBinding kR2aux[] = {
    {"SetVersion", LuaRaw::Guarded<SetVersion>}, {"FireProgress", LuaRaw::Guarded<FireProgress>},
    {"SetVerInfo", LuaRaw::Guarded<SetVerInfo>}, {"GetLocaleText", LuaRaw::Guarded<GetLocaleText>},
    {"GetConfig", LuaRaw::Guarded<GetConfig>},
};

}  // namespace

UpdateScript::UpdateScript() {
    lua_State* L = mState.L();
    mState.OpenCJson();
    lua_register(L, "print", Print);

    lua_newtable(L);
    for (const LuaBinding& binding : kR2aux) {
        lua_pushcfunction(L, binding.function);
        RawSetField(L, -2, binding.name);
    }
    // A named local, because the table below holds views: a temporary string would be gone before
    // the loop reads it.
    const std::string currentVersion = AssetBundleUri::currentVersion();
    const std::pair<std::string_view, std::string_view> facts[] = {{"appVer", AssetBundleUri::appVersion()},
                                                                   {"currentVer", currentVersion},
                                                                   {"platform", AssetBundleUri::m_app_platform},
                                                                   {"appSign", AssetBundleUri::m_app_sign}};
    for (const auto& [name, value] : facts) {
        PushText(L, value);
        RawSetField(L, -2, name);
    }
    lua_setglobal(L, "r2aux");
}

bool UpdateScript::DoLoadUpdate(std::string_view script, const std::optional<std::string>& extra) {
    lua_State* L = mState.L();
    const LuaStackGuard guard(L);
    // The extra script runs before the update script is even compiled, so the globals it sets are
    // there for it. If it fails, the round ends here and mCompiled keeps its earlier value.
    if (extra && !(LuaState::Compile(L, *extra, "updater_extra") && Call(0, 0))) return false;
    if (!LuaState::Compile(L, script, "updateScript")) return false;
    mCompiled = LuaFunction(L, -1);
    return true;
}

// JudgeTop finds the compiled chunk, a function, and calls it. The result is therefore Pending or
// Stop, and what the chunk returns is dropped.
UpdateScript::Verdict UpdateScript::Run() {
    const LuaStackGuard guard(mState.L());
    mCompiled.Push(mState.L());
    return JudgeTop();
}

// A function is called with two nils and its one result is judged. Any other global of that name
// is judged as it stands, so a missing one gives Stop.
UpdateScript::Verdict UpdateScript::Poll() {
    lua_State* L = mState.L();
    const LuaStackGuard guard(L);
    RawGetField(L, LUA_GLOBALSINDEX, "onDownloadFinished");
    if (lua_isfunction(L, -1)) {
        lua_pushnil(L);
        lua_pushnil(L);
        if (!Call(2, 1)) return Verdict::Stop;
    }
    return JudgeTop();
}

void UpdateScript::DialogButtonClick(std::string_view functionName) {
    lua_State* L = mState.L();
    const LuaStackGuard guard(L);
    RawGetField(L, LUA_GLOBALSINDEX, "onDialogButtonClick");
    if (!lua_isfunction(L, -1)) return;
    PushText(L, functionName);
    Call(1, 0);
}

bool UpdateScript::Call(int argumentCount, int resultCount) {
    return lua_pcall(mState.L(), argumentCount, resultCount, 0) == 0;
}

// A function on top is the script's next step: it is called at once, and more polling follows. A
// number is cut to its whole part, so 0 is Finished and 1.9 is Retry. Anything else, nil included,
// counts as -1 and gives Stop.
UpdateScript::Verdict UpdateScript::JudgeTop() {
    lua_State* L = mState.L();
    if (lua_isfunction(L, -1)) return Call(0, 0) ? Verdict::Pending : Verdict::Stop;
    const double code = lua_isnumber(L, -1) ? std::trunc(lua_tonumber(L, -1)) : -1;
    if (code == 0) return Verdict::Finished;
    return code == 1 ? Verdict::Retry : Verdict::Stop;
}

}  // namespace veldrane
