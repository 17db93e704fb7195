/*
 * Owns a Lua state and decides where its scripts come from. The constructor opens the libraries
 * and keeps a traceback handler; Start then makes `require`, `loadfile` and `dofile` go through
 * LoadScript to the loader given to SetLoader. One loader serves all states, and without it
 * LoadScript finds nothing. Compile leaves a chunk or an error text on the stack, and Run turns a
 * failure to compile or to run into a ClientException.
 */
#include "platform/luabridge/LuaState.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Unicode.h"

#include <cstdlib>

extern "C" int luaopen_cjson(lua_State* L);
extern "C" int luaopen_cjson_safe(lua_State* L);

namespace veldrane {
namespace {

LuaState::Loader gLoader;

// Lua frees a block by asking for size 0 and expects null back. A null block makes `realloc`
// allocate a new one.
void* Allocate(void*, void* block, size_t, size_t size) {
    if (size > 0) return std::realloc(block, size);
    std::free(block);
    return nullptr;
}

// An error outside every protected call, such as that of a script's finaliser during a push. Lua would exit.
int Panic(lua_State* L) { throw ClientException("unprotected Lua error: " + PopErrorText(L)); }

// Its upvalue is `debug.traceback` as it was before any script ran.
int Traceback(lua_State* L) {
    // Level 0 is `debug.traceback` itself and level 1 this handler, so the trace starts at 2, with
    // what was running when the error came.
    constexpr int kFailedLevel = 2;
    lua_settop(L, 1);
    if (lua_type(L, 1) != LUA_TSTRING) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, kFailedLevel);
    lua_call(L, 2, 1);
    return 1;
}

enum class Loaded { Chunk, Missing, Broken };

// Of the script named by argument 1: pushes its chunk, or the text of the failure.
Loaded LoadScript(lua_State* L) {
    const std::string name = luaL_checkstring(L, 1);
    std::optional<std::string> source;
    // An exception of the loader must not cross Lua's frames, so it goes on as a text.
    try {
        if (gLoader) source = gLoader(name);
    } catch (const std::exception& error) {
        PushText(L, "cannot read " + name + ": " + ExceptionText(error));
        return Loaded::Broken;
    }
    // The "@" tells Lua that the chunk's name is a file name, which its messages then show as it
    // stands.
    if (source) return LuaState::Compile(L, *source, "@" + name) ? Loaded::Chunk : Loaded::Broken;
    PushText(L, "cannot open " + name);
    return Loaded::Missing;
}

int SearchModule(lua_State* L) {
    const Loaded loaded = LoadScript(L);
    // A broken script ends `require` with its own error. For a missing one the text is returned,
    // and `require` adds it to its list of places tried.
    if (loaded == Loaded::Broken) return lua_error(L);
    if (loaded == Loaded::Missing) lua_pushfstring(L, "\n\t%s", lua_tostring(L, -1));
    return 1;
}

int LoadFile(lua_State* L) {
    if (LoadScript(L) == Loaded::Chunk) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int DoFile(lua_State* L) {
    lua_settop(L, 1);
    if (LoadScript(L) != Loaded::Chunk) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    // The name still lies in slot 1 below the results: with three results the top is 4, and 3 are
    // returned.
    return lua_gettop(L) - 1;
}

struct CollectorCall {
    int what, data, result;
};

int RunCollector(lua_State* L) {
    auto& call = *static_cast<CollectorCall*>(lua_touserdata(L, 1));
    call.result = lua_gc(L, call.what, call.data);
    return 0;
}

}  // namespace

void LuaState::SetLoader(Loader loader) { gLoader = std::move(loader); }

// The state keeps `this` as its allocator's data, where Of finds it, so the object must stay at
// its address.
LuaState::LuaState() : mMain(std::make_shared<lua_State*>(lua_newstate(Allocate, this))) {
    lua_State* const state = L();
    if (!state) Fail("there is no memory for a Lua state");
    lua_atpanic(state, Panic);
    luaL_openlibs(state);
    mTranslator.Open(state);

    lua_getglobal(state, LUA_DBLIBNAME);
    lua_getfield(state, -1, "traceback");
    lua_pushcclosure(state, Traceback, 1);
    mTraceback = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_settop(state, 0);
}

// Handles must see the state as closed before its finalisers release them.
LuaState::~LuaState() { lua_close(std::exchange(*mMain, nullptr)); }

LuaState& LuaState::Of(lua_State* L) {
    // Coroutines share the allocator of their main state, so this works for them too.
    void* owner = nullptr;
    lua_getallocf(L, &owner);
    return *static_cast<LuaState*>(owner);
}

void LuaState::Start() {
    lua_State* const state = L();
    const LuaStackGuard guard(state);
    lua_register(state, "loadfile", LoadFile);
    lua_register(state, "dofile", DoFile);

    // The first searcher is `package.preload`. The others would look through the machine's folders.
    constexpr int kFileSearcher = 2;
    lua_getglobal(state, LUA_LOADLIBNAME);
    lua_getfield(state, -1, "loaders");
    // From the end down, so that the list never has a gap. With four searchers, 4 and 3 go, and 2
    // is replaced below.
    for (int i = static_cast<int>(lua_objlen(state, -1)); i > kFileSearcher; --i) {
        lua_pushnil(state);
        lua_rawseti(state, -2, i);
    }
    lua_pushcfunction(state, SearchModule);
    lua_rawseti(state, -2, kFileSearcher);
}

void LuaState::OpenCJson() {
    lua_State* const state = L();
    const LuaStackGuard guard(state);
    // This is the table that scripts know as `package.loaded`, so `require` finds both modules
    // here without asking a searcher.
    lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
    for (const auto& [name, open] : {luaL_Reg{"cjson", luaopen_cjson}, luaL_Reg{"cjson.safe", luaopen_cjson_safe}}) {
        lua_pushcfunction(state, open);
        lua_call(state, 0, 1);
        RawSetField(state, -2, name);
    }
    RawGetField(state, -1, "cjson");
    RawSetField(state, LUA_GLOBALSINDEX, "cjson");
}

bool LuaState::Compile(lua_State* L, std::string_view source, const std::string& chunkName) {
    source = WithoutByteOrderMark(source);
    return luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str()) == 0;
}

void LuaState::Run(std::string_view source, const std::string& chunkName) {
    ReserveStack(L(), LUA_MINSTACK);
    if (!Compile(L(), source, chunkName)) throw ClientException(PopErrorText(L()));
    CallOrThrow(L());
}

int LuaState::CollectGarbage(int what, int data) {
    CollectorCall call{what, data, 0};
    // Collecting can run finalisers, whose errors would otherwise leave through Panic. After such
    // an error the result is still 0.
    if (lua_cpcall(L(), RunCollector, &call) != 0) EngineLog::Error("Lua finaliser failed: " + PopErrorText(L()));
    return call.result;
}

}  // namespace veldrane
