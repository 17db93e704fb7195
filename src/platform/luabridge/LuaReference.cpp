#include "platform/luabridge/LuaReference.h"

#include "platform/core/Error.h"
#include "platform/luabridge/LuaState.h"

namespace veldrane {

struct LuaReference::Owner {
    Owner(std::shared_ptr<lua_State*> main, int reference) : main(std::move(main)), reference(reference) {}
    Owner(const Owner&) = delete;
    ~Owner() { Release(); }

    bool IsLive() const { return reference > 0 && *main; }
    void Release() {
        if (IsLive()) luaL_unref(*main, LUA_REGISTRYINDEX, reference);
        reference = 0;
    }

    std::shared_ptr<lua_State*> main;
    int reference;
};

LuaReference::LuaReference(lua_State* L, int index) {
    lua_pushvalue(L, index);
    Adopt(L, luaL_ref(L, LUA_REGISTRYINDEX));
}

void LuaReference::Adopt(lua_State* L, int reference) {
    mOwner = std::make_shared<Owner>(LuaState::Of(L).mMain, reference);
}

int LuaReference::Reference() const { return mOwner && mOwner->IsLive() ? mOwner->reference : 0; }

lua_State* LuaReference::MainState() const { return *this ? *mOwner->main : nullptr; }

void LuaReference::Push(lua_State* L) const {
    if (*this) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, mOwner->reference);
    } else {
        lua_pushnil(L);
    }
}

void LuaReference::Dispose() {
    if (mOwner) mOwner->Release();
    mOwner.reset();
}

void LuaFunction::Call() const {
    lua_State* const L = MainState();
    if (!L) Fail("there is no Lua function to call");
    ReserveStack(L, LUA_MINSTACK);
    Push(L);
    CallOrThrow(L);
}

}  // namespace veldrane
