// Maps the userdata of one Lua state to client objects. A userdata carries the number of a slot, and a slot may be
// released while its userdata lives: numbers carry a generation, so a stale one finds nothing.
#pragma once

#include "platform/luabridge/ClientObject.h"
#include "platform/luabridge/LuaStack.h"

#include <unordered_map>
#include <vector>

namespace veldrane {

class ObjectTranslator {
public:
    using SlotNumber = int64_t;
    static constexpr SlotNumber kNoSlot = -1;

    // Makes the weak table of shared userdata.
    void Open(lua_State* L);

    // Both take a registry reference to the metatable. The first makes a new slot and userdata every time; the second
    // gives an object the same userdata for as long as Lua holds it.
    SlotNumber PushNew(lua_State* L, ClientObject object, int metatable);
    void PushShared(lua_State* L, ClientObject object, int metatable);

    // kNoSlot for any value that is not one of our userdata.
    SlotNumber SlotAt(lua_State* L, int index) const {
        const Payload* payload = PayloadAt(L, index);
        return payload ? payload->slot : kNoSlot;
    }
    // Null for a released slot. Good until the next push or release.
    const ClientObject* Find(SlotNumber number) const {
        const auto index = static_cast<uint32_t>(number);
        return index < mSlots.size() && mSlots[index].number == number ? &mSlots[index].object : nullptr;
    }
    // Harmless for a slot that was released before.
    void Release(SlotNumber number);
    int Count() const { return static_cast<int>(mSlots.size() - mFree.size()); }

    // The `__gc` and the `__eq` of our userdata.
    static int Collect(lua_State* L);
    static int Equals(lua_State* L);

private:
    struct Payload {
        const ObjectTranslator* owner;
        SlotNumber slot;
        uint64_t identity;
    };
    struct Slot {
        ClientObject object;
        SlotNumber number;
    };

    const Payload* PayloadAt(lua_State* L, int index) const {
        const auto* payload = static_cast<const Payload*>(lua_touserdata(L, index));
        return payload && lua_objlen(L, index) == sizeof(Payload) && payload->owner == this ? payload : nullptr;
    }
    SlotNumber Add(ClientObject object);

    std::vector<Slot> mSlots;
    // The numbers that the free slots will have next.
    std::vector<SlotNumber> mFree;
    std::unordered_map<uint64_t, SlotNumber> mBackMap;
    int mSharedUserdata = LUA_NOREF;
};

}  // namespace veldrane
