/*
 * Brings up the Lua state, fills it with the libraries and loads the addons' core. Init is the way
 * in: InitStep_basic builds the state once, then LoadCoreModule records the addons of the manifest
 * and runs the core. Unload drops the addons but keeps the state, so the next Init only has to
 * load the core again. The rest serves running scripts: indexing of arrays, finding the files
 * behind `require`, and looking up types by name.
 */
#include "luahost/LuaToAddonMgr.h"

#include "assets/AssetBundleManager.h"
#include "foundation/AppRoot.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/TinyPerf.h"
#include "luahost/LuaRgsHelper.h"
#include "luahost/addons/LuaToLoadAddon.h"
#include "luahost/objects/GenericMembers.h"
#include "luahost/ticks/GlobalTimer.h"
#include "platform/core/Text.h"
#include "platform/luabridge/LuaState.h"

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

constexpr std::string_view kCoreAddon = "lua_core";
constexpr std::string_view kRequireFolder = "lua/kelp/";

// `element` pushes the one at an index that is in range.
int IndexElements(lua_State* L, size_t size, const auto& element) {
    const int length = static_cast<int>(size);
    // The type is tested first, so the text "1" is not taken for an index. It gives nil, like
    // every other key except "Length".
    if (lua_type(L, 2) == LUA_TSTRING && Get<std::string_view>(2) == "Length") return Put(length);
    if (lua_type(L, 2) != LUA_TNUMBER) return PutNil();
    const int index = Get<int>(2);
    // Indices start at 0, unlike those of Lua tables: with three elements 0, 1 and 2 are valid,
    // while 3 and -1 raise.
    if (index < 0 || index >= length) throw ScriptError(fmt::format("array index out of bounds: {} {}", index, length));
    return element(index);
}

int IndexAnyArray(lua_State* L) {
    const ClientObject* object = LuaToAddonMgr::Weak::GetObject(1);
    if (const auto array = object ? object->As<LuaArray>() : nullptr) {
        return IndexElements(L, array->items.size(), [&](int i) { return Put(array->items[i]); });
    }
    if (const auto array = object ? object->As<ByteArray>() : nullptr) {
        // The cast makes a byte of 0xC8 reach the script as 200 and never as a negative number.
        return IndexElements(L, array->bytes.size(), [&](int i) { return Put(static_cast<uint8_t>(array->bytes[i])); });
    }
    throw ScriptError("Trying to index an invalid Array reference");
}

void PatchArrayMetatables(lua_State* L) {
    for (const TypeInfo* type : {&TypeOf<LuaArray>(), &TypeOf<ByteArray>()}) {
        PushTypeMetatable(*type);
        lua_pushcfunction(L, LuaToAddonMgr::IndexArray);
        // Takes the function off the stack, so the single pop below removes the metatable.
        RawSetField(L, -2, "__index");
        lua_pop(L, 1);
    }
}

}  // namespace

void LuaToAddonMgr::Init() {
    // After an Unload, InitStep_basic loads the core itself and still answers false, so the core
    // is not loaded twice in one call.
    if (InitStep_basic()) LoadCoreModule();
}

bool LuaToAddonMgr::InitStep_basic() {
    // Leaves before _isInit is set, so a refused start can be tried again later.
    if (!AppRoot::component || mBrowseMode) return false;
    if (_isInit) {
        if (_isUnload) LoadCoreModule();
        return false;
    }
    _isInit = true;

    // Never closed, so that whatever holds a handle may let go of it at any time, also at exit.
    mScriptMgr = new LuaState;
    mTranslator = &mScriptMgr->Translator();
    m_L = mScriptMgr->L();
    // Set before Start, so that a `require` made during the start already goes through
    // ReadLuaFile.
    LuaState::SetLoader(ReadLuaFile);
    {
        const Orlin::TinyPerf perf("Kelp start");
        mScriptMgr->Start();
    }
    MakeReferences();
    PatchArrayMetatables(m_L);
    // The libraries come last, so that while they register they can already use m_L, the
    // references and the array metatables.
    InjectLibToLua();
    return true;
}

void LuaToAddonMgr::MakeReferences() {
    // Builds the table {__index = _G}. A module table with this metatable can read globals such as
    // `print`, while the names it assigns stay in the module itself.
    lua_createtable(m_L, 0, 1);
    lua_pushvalue(m_L, LUA_GLOBALSINDEX);
    RawSetField(m_L, -2, "__index");
    m_ref_G_metatable = GetRefGlobal();

    m_ref_gameObject = GetRefString("gameObject");
    m_ref_Component = GetRefString("Component");
    m_ref_OnLoad = GetRefString("OnLoad");
    m_ref_OnEvent = GetRefString("OnEvent");
    m_ref_OnDestroy = GetRefString("OnDestroy");
    m_ref___tostring = GetRefString("__tostring");
    m_ref_tostring = GetRefString("tostring");
    m_ref_OnData = GetRefString("OnData");
    m_ref_OnScrollChanged = GetRefString("OnScrollChanged");
    m_ref_OnScrollNearest = GetRefString("OnScrollNearest");
}

void LuaToAddonMgr::InjectLibToLua() {
    if (openLibraries) openLibraries(m_L);
}

void LuaToAddonMgr::LoadCoreModule() {
    _isUnload = false;
    mAddons.clear();
    for (const LuaToAddon::AddonMetaData& entry : LuaToAddon::LoadModules()) {
        // Only a record with the name and the file list is made here; the files run when GetModule
        // first asks for the addon. All records must exist before the core is loaded below, as it
        // is looked up by name.
        mAddons[entry.m_Name] = std::make_shared<AddonStruct>(entry.m_Name, entry.m_Files);
    }
    AppRoot::component->GetGameObject().AddComponent<GameMod::GlobalTimer>();
    LuaToLoadAddon::Init();
    if (!GetModule(m_L, kCoreAddon)) FWDebugUtil::LogError("failed load lua_core");
}

void LuaToAddonMgr::Unload() {
    _isUnload = true;
    // The map is emptied before the loop, and addons that were never loaded are skipped because
    // they have put no table into the globals.
    for (const auto& [name, addon] : std::exchange(mAddons, {})) {
        if (!addon->HasModule()) continue;
        lua_pushnil(m_L);
        // Only the first part of a dotted name is a global: for "shop.items" this clears `shop`,
        // and with it everything beneath.
        RawSetField(m_L, LUA_GLOBALSINDEX, Split(name, '.').front());
    }
}

void LuaToAddonMgr::DestroyRefIndex() {
    // Afterwards the m_ref_ numbers no longer stand for their values and must not be pushed.
    for (const int reference : std::exchange(m_ref_ad, {})) luaL_unref(m_L, LUA_REGISTRYINDEX, reference);
}

int LuaToAddonMgr::GetRefGlobal() { return m_ref_ad.emplace_back(luaL_ref(m_L, LUA_REGISTRYINDEX)); }

int LuaToAddonMgr::GetRefString(std::string_view text) {
    PushText(m_L, text);
    return GetRefGlobal();
}

void LuaToAddonMgr::PushObject(const ClientObject& object) { Weak::Push(object); }

int LuaToAddonMgr::GetTickCount() { return static_cast<int>(Clock::TickCount() - mStartTickCount); }

std::optional<std::string> LuaToAddonMgr::ReadLuaFile(std::string_view name) {
    // The ending goes first, in any letter case, because the next step turns dots into slashes:
    // "ui.shop.lua" would otherwise become ui/shop/lua.
    if (EndsWithIgnoreCase(name, ".lua")) name = name.substr(0, name.rfind('.'));
    const std::string path = std::string(kRequireFolder) + ReplaceAll(name, ".", "/");
    return Orlin::AssetBundleManager::ABLoadBytes(path, LuaAddon::kScriptExtension);
}

// IndexAnyArray reports errors by throwing, and this function is handed to Lua as a bare C
// function, so the call has to go through CallGuarded.
int LuaToAddonMgr::IndexArray(lua_State* L) { return LuaRaw::CallGuarded("IndexArray", L, IndexAnyArray); }

const TypeInfo* LuaToAddonMgr::GetType(std::string_view name) {
    if (const auto known = mDummyTypes.find(name); known != mDummyTypes.end()) return known->second;
    return mDummyTypes.emplace(name, TypeInfo::Find(name)).first->second;
}

// Overwrites the entry, so a name that GetType once looked up in vain, and remembers as null, is
// found from now on.
void LuaToAddonMgr::AddType(const TypeInfo& type) { mDummyTypes[GetTypeName(type)] = &type; }

}  // namespace veldrane
