// Handles that keep a Lua function or table alive. Copies share one registry reference, which is released by the last
// of them, and a handle that outlives its state is harmless.
#pragma once

#include <memory>

struct lua_State;

namespace veldrane {

class LuaReference {
public:
    LuaReference() = default;
    // A new reference to the value at that index. `L` may be a coroutine; the handle belongs to its main state.
    LuaReference(lua_State* L, int index);

    explicit operator bool() const { return Reference() > 0; }
    // 0 for none.
    int Reference() const;
    bool operator==(const LuaReference& other) const { return Reference() == other.Reference(); }

    // Nil for none.
    void Push(lua_State* L) const;
    // Releases the reference now, for every copy. To let go of this copy only, assign `{}`.
    void Dispose();

protected:
    // Takes over a reference that the caller made.
    void Adopt(lua_State* L, int reference);
    // Null for none.
    lua_State* MainState() const;

private:
    struct Owner;
    std::shared_ptr<Owner> mOwner;
};

class LuaFunction : public LuaReference {
public:
    using LuaReference::LuaReference;

    // Protected, on the main state, without arguments or results. A Lua error becomes a ClientException with its text.
    // The function may replace or destroy this handle.
    void Call() const;
};

class LuaTable : public LuaReference {
public:
    using LuaReference::LuaReference;
};

}  // namespace veldrane
