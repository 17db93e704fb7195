#include "platform/luabridge/LuaReference.h"

#include "platform/core/Error.h"
#include "platform/luabridge/LuaState.h"

#include <mutex>
#include <new>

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

namespace {

// Room for the owners of references, kept when they end for the next one. Scripts make and drop references in play
// (a timer's function, a tween's callback), in frames that allocate nothing once the game runs: after the first
// frames there is always room that an ended one left. Owners end on the main state's thread, as their release does,
// but the lock keeps the room sound whichever thread lets go of the last copy.
template <class T>
struct KeptRoom {
    using value_type = T;

    KeptRoom() = default;
    template <class U>
    explicit KeptRoom(const KeptRoom<U>&) {}

    T* allocate(size_t count) {
        if (count == 1) {
            const std::lock_guard lock(Mutex());
            if (Block* block = Free()) {
                Free() = block->next;
                return reinterpret_cast<T*>(block);
            }
        }
        return std::allocator<T>{}.allocate(count);
    }
    void deallocate(T* room, size_t count) {
        if (count != 1) return std::allocator<T>{}.deallocate(room, count);
        static_assert(sizeof(T) >= sizeof(Block) && alignof(T) >= alignof(Block));
        const std::lock_guard lock(Mutex());
        Free() = new (room) Block{Free()};
    }

    template <class U>
    bool operator==(const KeptRoom<U>&) const {
        return true;
    }

private:
    struct Block {
        Block* next;
    };
    static Block*& Free() {
        static Block* free = nullptr;
        return free;
    }
    static std::mutex& Mutex() {
        static auto& mutex = *new std::mutex;
        return mutex;
    }
};

}  // namespace

LuaReference::LuaReference(lua_State* L, int index) {
    lua_pushvalue(L, index);
    Adopt(L, luaL_ref(L, LUA_REGISTRYINDEX));
}

void LuaReference::Adopt(lua_State* L, int reference) {
    mOwner = std::allocate_shared<Owner>(KeptRoom<Owner>{}, LuaState::Of(L).mMain, reference);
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
