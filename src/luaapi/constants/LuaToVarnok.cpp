/*
 * Fills one Lua table with accessor functions and constants, and supplies the metamethods that
 * serve properties from a table's metatable. Register opens the table, binds the functions and
 * then stores the constants beside them. Both metamethods start with PushEntry, which fetches the
 * metatable's entry for the key; when that is a table, CallAccessor runs the getter or setter in
 * it. The accessors of settings work on the program's globals directly, so a later read sees the
 * change, whereas the constants keep the value they had at registration.
 */
#include "luaapi/constants/LuaToVarnok.h"

#include "app/startup/GameAppVers.h"
#include "assets/AssetBundleUri.h"
#include "config/MBLocalization.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "platform/core/Json.h"
#include "platform/device/SystemInfo.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "services/GameDefine.h"

#include <nlohmann/json.hpp>

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;
using Uri = Orlin::AssetBundleUri;

// Positions in an accessor pair, counted from 1 as in a Lua array: in {g, s} the getter g is at 1
// and the setter s at 2.
constexpr int kGetter = 1, kSetter = 2;

// A key as the log shows it; scripts' own tostring is not called.
std::string KeyText(lua_State* L, int index) {
    // A key of another type is logged by its type's name, so a table used as a key shows as
    // "table".
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) return Get<std::string>(index);
    return lua_typename(L, type);
}

// With the table's metatable and the entry of the key pushed; false, with an error logged, when there is no metatable.
bool PushEntry(lua_State* L) {
    // Leaves two values on success, the metatable and above it the entry, which is nil for an
    // unknown key. When there is no metatable, lua_getmetatable pushes nothing.
    ReserveStack(L, LUA_MINSTACK);
    if (!lua_getmetatable(L, 1)) {
        FWDebugUtil::LogError("failed get Varnok metatable");
        return false;
    }
    lua_pushvalue(L, 2);
    // The raw read ignores an __index of the metatable itself, so a missing key gives nil instead
    // of starting another lookup.
    lua_rawget(L, -2);
    return true;
}

// Calls the function on the stack top with the arguments above it; a script's error goes on to whoever used the
// property.
void CallAccessor(lua_State* L, int arguments, int results) {
    // The protected call stops a Lua error here and turns it into a C++ exception, so that the C++
    // frames above unwind normally. A missing accessor ends the same way, since calling nil is a
    // Lua error.
    if (lua_pcall(L, arguments, results, 0) != 0) throw ScriptError(PopErrorText(L));
}

// The setting is a template argument, so each use makes a plain function that fits the binding
// table and needs no captured state.
template <int& setting>
int GetInt(lua_State*) {
    return Put(setting);
}
template <int& setting>
int SetInt(lua_State*) {
    // The value is argument 1, as these functions take no self. Fractions are cut off: 2.9 stores
    // 2.
    setting = Get<int>(1);
    return 0;
}

// A number and not a boolean: Lua counts 0 as true, so a script has to compare the result with 0.
int GetIsEditor(lua_State*) { return Put(0); }

int SetL10nName(lua_State*) {
    if (MBLocalization::instance) MBLocalization::RetryLoad(Get<std::string_view>(1));
    return 0;
}

int GetOptIP(lua_State*) { return GameGlobal::OptIP.empty() ? PutNil() : Put(GameGlobal::OptIP); }

int SetOptIP(lua_State*) {
    GameGlobal::OptIP = Get<std::string>(1);
    return 0;
}

int GetPrivacyUrl(lua_State*) {
    // Nil means that there is no config yet or that the route is null in it; a key that the config
    // lacks is an error instead.
    const Json* routes = GameAppVers::mRouteCfg();
    if (!routes) return PutNil();
    const auto key = Get<std::string_view>(1);
    const auto entry = routes->find(key);
    if (entry == routes->end()) Fail("the client config has no route {}", key);
    return entry->is_null() ? PutNil() : Put(JsonValueText(*entry));
}

constexpr LuaBinding kFunctions[] = {
    {"__index", LuaToVarnok::index},
    {"__newindex", LuaToVarnok::newindex},
    {"GetNoADS", GetInt<GameGlobal::NoADS>},
    {"SetNoADS", SetInt<GameGlobal::NoADS>},
    {"GetIsEEA", GetInt<GameGlobal::IsEEA>},
    {"GetIsEditor", GetIsEditor},
    {"GetTestADS", GetInt<GameGlobal::TestADS>},
    {"SetTestADS", SetInt<GameGlobal::TestADS>},
    {"SetFPS", SetInt<GameGlobal::FPS>},
    {"GetFPS", GetInt<GameGlobal::FPS>},
    {"SetL10nName", SetL10nName},
    {"GetOptIP", GetOptIP},
    {"SetOptIP", SetOptIP},
    {"GetSwitchMusic", GetInt<GameGlobal::SwitchMusic>},
    {"SetSwitchMusic", SetInt<GameGlobal::SwitchMusic>},
    {"SetGoldInit", SetInt<GameDefine::CoinsInit>},
    {"SetGoldDaily", SetInt<GameDefine::CoinsDaily>},
    {"SetGoldAds", SetInt<GameDefine::CoinsAds>},
    {"SetDragForce", SetInt<GameDefine::dragForce>},
    {"GetDragForce", GetInt<GameDefine::dragForce>},
    {"GetPrivacyUrl", GetPrivacyUrl},
};

// In the order that scripts see them in.
void StoreConstants(lua_State* L) {
    // Put pushes the value above the table, which moves the table to -2. This works only while the
    // table is on the stack top, so each store has to leave the stack as it found it.
    const auto store = [L](std::string_view key, const auto& value) {
        Put(value);
        RawSetField(L, -2, key);
    };
    store("dataPath", Uri::persistentDataPath() + "/");
    store("platform", Uri::m_app_platform);
    store("appSign", Uri::m_app_sign);
    store("appMaker", Uri::m_app_maker);
    store("ScreenWidth", Screen::Width());
    store("ScreenHeight", Screen::Height());
    store("ScreenDpi", fmt::format("{}", Screen::Dpi()));
    store("GameUseful", LuaToVarnok::GameUseful);
    store("deviceName", SystemInfo::deviceName);
    store("deviceType", static_cast<int>(SystemInfo::deviceType));
    store("DeviceId", SystemInfo::deviceUniqueIdentifier);
    store("GLID", SystemInfo::graphicsDeviceId);
    store("GLName", SystemInfo::graphicsDeviceName);
    store("GLType", static_cast<int>(SystemInfo::graphicsDeviceType));
    store("GLVendor", SystemInfo::graphicsDeviceVendor);
    store("GLVendorID", SystemInfo::graphicsDeviceVendorId);
    store("GLVersion", SystemInfo::graphicsDeviceVersion);
    store("GLMemorySize", SystemInfo::graphicsMemorySize);
    store("GLMultiThreaded", SystemInfo::graphicsMultiThreaded);
    store("GLShaderLevel", SystemInfo::graphicsShaderLevel);
    store("maxTextureSize", Image::kMaxSide);
    store("SystemSoftware", SystemInfo::operatingSystem);
    store("ProcessorCount", SystemInfo::processorCount);
    store("ProcessorFrequency", SystemInfo::processorFrequency);
    store("ProcessorType", SystemInfo::processorType);
    store("MemorySize", SystemInfo::systemMemorySize);
}

}  // namespace

int LuaToVarnok::index(lua_State* L) {
    if (!PushEntry(L)) return PutNil();
    if (!lua_istable(L, -1)) return PutNil();
    // Marks the height with the entry on top, to tell afterwards whether the getter gave anything.
    // With the table and key at 1 and 2, the metatable is at 3 and the pair at 4: two results
    // raise the top to 6 and the one at 6 is returned, while none leaves it at 4.
    const int top = lua_gettop(L);
    lua_rawgeti(L, top, kGetter);
    lua_pushvalue(L, 1);
    CallAccessor(L, 1, LUA_MULTRET);
    // The last result is on the stack top. A getter that gives nothing gives nil, and never the pair.
    return lua_gettop(L) > top ? 1 : PutNil();
}

int LuaToVarnok::newindex(lua_State* L) {
    if (!PushEntry(L)) return 0;
    if (lua_istable(L, -1)) {
        // A pair without a setter puts nil here, and the call below then raises an error in the
        // script, so writing to a read-only property does not pass silently.
        lua_rawgeti(L, -1, kSetter);
        for (const int argument : {1, 2, 3}) lua_pushvalue(L, argument);
        CallAccessor(L, 3, 0);
    } else if (lua_isnil(L, -1)) {
        FWDebugUtil::LogError("bad Varnok property name : {0}", KeyText(L, 2));
    } else {
        FWDebugUtil::LogError("write to Varnok constant : {0}", KeyText(L, 2));
    }
    return 0;
}

void LuaToVarnok::Register(lua_State* L) {
    // StoreConstants writes to the table on the stack top, so the module has to be opened first
    // and Bind must leave its table there.
    const RgsModule scope = RgsM(libVarnok);
    Bind(kFunctions);
    StoreConstants(L);
}

}  // namespace veldrane::GameMod
