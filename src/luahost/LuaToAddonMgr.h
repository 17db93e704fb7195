// The Lua host: owns the game's one Lua state for the whole run, its libraries and its addons, and calls the addons'
// functions by name. Main thread only.
#pragma once

#include "luahost/addons/LuaToAddon.h"
#include "platform/core/Hook.h"
#include "platform/core/StringMap.h"
#include "platform/luabridge/LuaStack.h"
#include "platform/luabridge/LuaValue.h"

#include <functional>
#include <span>

namespace veldrane {

class LuaState;
class ObjectTranslator;

class LuaToAddonMgr {
public:
    class Weak;  // luahost/objects/Weak.h
    using AddonStruct = LuaAddon;
    using AddonPtr = std::shared_ptr<AddonStruct>;
    using GuardStack = LuaStackGuard;
    // A library's `Register`.
    using Library = void (*)(lua_State* L);

    // ---- What start-up sets before Init.

    // In browse mode, as without an AppRoot, the host does not start.
    static inline bool mBrowseMode = false;
    // Registers the libraries, in their order.
    static inline Hook<void(lua_State* L)> openLibraries{"LuaToAddonMgr::openLibraries"};
    // `Clock::TickCount` when the application started.
    static inline uint32_t mStartTickCount = 0;

    // ---- Life cycle.

    static void Init();
    // Makes the state and registers the libraries. False when start-up is refused or was done before.
    static bool InitStep_basic();
    // Reads the manifest, attaches the tick component and loads "lua_core".
    static void LoadCoreModule();
    static void InjectLibToLua();
    // Forgets the addons and takes their tables out of the globals; Init loads the core again.
    static void Unload();
    static bool IsUnload() { return _isUnload; }
    static void DestroyRefIndex();

    // ---- The state.

    // Null before start-up. The main state, except while a bound function runs for a coroutine.
    static inline lua_State* m_L = nullptr;
    static inline LuaState* mScriptMgr = nullptr;
    static inline ObjectTranslator* mTranslator = nullptr;

    static GuardStack MakeGuard() { return GuardStack(m_L); }
    // Nil for none and for a destroyed object.
    static void PushObject(const ClientObject& object);
    // Milliseconds since the application started.
    static int GetTickCount();
    // The loader behind `require`: "ui.shop" is lua/kelp/ui/shop.bytes.
    static std::optional<std::string> ReadLuaFile(std::string_view name);
    // The `__index` of arrays.
    static int IndexArray(lua_State* L);

    // Registry references of the modules' metatable and of keys that are pushed often.
    static inline int m_ref_G_metatable = LUA_NOREF, m_ref_gameObject = LUA_NOREF, m_ref_Component = LUA_NOREF,
                      m_ref_OnLoad = LUA_NOREF, m_ref_OnEvent = LUA_NOREF, m_ref_OnDestroy = LUA_NOREF,
                      m_ref___tostring = LUA_NOREF, m_ref_tostring = LUA_NOREF, m_ref_OnData = LUA_NOREF,
                      m_ref_OnScrollChanged = LUA_NOREF, m_ref_OnScrollNearest = LUA_NOREF;
    static inline std::vector<int> m_ref_ad;
    // Pops the stack top into a reference that DestroyRefIndex releases.
    static int GetRefGlobal();
    static int GetRefString(std::string_view text);

    // ---- Types by the names that scripts use.

    static const TypeInfo* GetType(std::string_view name);
    static void AddType(const TypeInfo& type);
    static const std::string& GetTypeName(const TypeInfo& type) { return type.FullName(); }

    // ---- Addons.

    static inline StringMap<AddonPtr> mAddons;
    // After every run of an addon's files.
    static inline std::function<void(lua_State* L, const std::string& addon)> AddonLoadedCallback;

    // The record, loaded or not; none for an unknown name.
    static AddonPtr FindAddon(std::string_view name);
    // Loads the addon on first use. None for an unknown name, or when its path is taken by something that is no table.
    static AddonPtr GetModule(lua_State* L, std::string_view name);
    // Runs all its files again; nothing before the first GetModule.
    static void LoadModuleScript(AddonPtr addon);
    // Both leave the compiled chunk on the stack, or log and answer false.
    static bool LoadRawFile(std::string_view file, std::string_view extension);
    static bool LoadBuffer(std::string_view source, const std::string& chunkName);

    // ---- Calls by name. A CallCheck that answers true has pushed the traceback handler and the function: push the
    // arguments, then make one CallFunction. Errors are logged and never thrown.

    // With a table and a key on the stack top, which it takes.
    static bool CallCheck();
    // By the registry reference of a name; silent when there is no such function.
    static bool CallCheck(const AddonStruct& addon, int nameRef);
    static bool CallCheck(const AddonStruct& addon, std::string_view function);
    static bool CallCheck(std::string_view module, std::string_view function);
    static int ReadyCall(std::span<const LuaValue> arguments);
    static bool CallFunction(int argumentCount, int resultCount);
    // `pushedBefore` counts the arguments that are on the stack already.
    static bool CallFunction(std::span<const LuaValue> arguments, int resultCount, int pushedBefore = 0);
    static void Call(std::string_view module, std::string_view function, std::span<const LuaValue> arguments = {});
    static void CallModuleFunction(const AddonStruct& addon, int selfRef, int nameRef,
                                   std::span<const LuaValue> arguments = {});

    // Up to nine lines on the running Lua functions. MakeTraceback appends them and answers the first one's source.
    static std::string GetTraceback();
    static std::optional<std::string> MakeTraceback(std::string& text);

private:
    static void MakeReferences();
    static bool PushModuleTable(lua_State* L, std::string_view name);
    static void RunFile(const AddonStruct& addon, const std::string& file);

    // Remembers the names that were not found too.
    static inline StringMap<const TypeInfo*> mDummyTypes;
    static inline bool _isInit = false;
    static inline bool _isUnload = false;
    static inline int mRefAddonIndex = 0;
};

}  // namespace veldrane
