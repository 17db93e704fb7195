// One Lua 5.1 state with the standard libraries and its object translator. There may be several; the game's is owned
// by the Lua host, and the updater has its own.
#pragma once

#include "platform/luabridge/LuaStack.h"
#include "platform/luabridge/ObjectTranslator.h"

#include <functional>
#include <memory>

namespace veldrane {

class LuaState {
public:
    // Gives a script's bytes by its name, or none.
    using Loader = std::function<std::optional<std::string>(std::string_view name)>;
    // Behind `require`, `dofile` and `loadfile` of every started state. Without one, no script is found.
    static void SetLoader(Loader loader);

    LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;
    ~LuaState();

    // The owner of a main state or of one of its coroutines.
    static LuaState& Of(lua_State* L);

    lua_State* L() const { return *mMain; }
    ObjectTranslator& Translator() { return mTranslator; }
    int TracebackReference() const { return mTraceback; }

    // Routes `require`, `dofile` and `loadfile` through the loader.
    void Start();
    // Opens lua-cjson: the global `cjson`, and the modules "cjson" and "cjson.safe" for `require`.
    void OpenCJson();

    // Pushes the compiled chunk, or the error text when it answers false. A byte-order mark is skipped.
    static bool Compile(lua_State* L, std::string_view source, const std::string& chunkName);
    // Compiles and runs a chunk on the main state. A failure is a ClientException with Lua's text.
    void Run(std::string_view source, const std::string& chunkName);

    // `lua_gc` for LUA_GCSTEP and LUA_GCCOLLECT, protected: an error in a script's finaliser is logged and gives 0.
    int CollectGarbage(int what = LUA_GCCOLLECT, int data = 0);

    // Called by the host in each phase of a frame, before the scripts' timers. They may be empty.
    std::function<void()> onUpdate, onLateUpdate, onFixedUpdate;

private:
    friend class LuaReference;

    ObjectTranslator mTranslator;
    // Shared with every handle, and null once the state is closed.
    std::shared_ptr<lua_State*> mMain;
    int mTraceback = LUA_NOREF;
};

}  // namespace veldrane
