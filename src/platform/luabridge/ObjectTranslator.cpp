#include "platform/luabridge/ObjectTranslator.h"

#include "platform/luabridge/LuaState.h"

namespace veldrane {
namespace {

// A slot number is the slot's index with its generation above it.
constexpr uint64_t kGeneration = uint64_t{1} << 32;

ObjectTranslator::SlotNumber NextGeneration(ObjectTranslator::SlotNumber number) {
    return static_cast<int64_t>((static_cast<uint64_t>(number) + kGeneration) & std::numeric_limits<int64_t>::max());
}

// The key is a light userdata that carries the number and is never followed.
void PushSlotKey(lua_State* L, ObjectTranslator::SlotNumber number) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(number));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

void ObjectTranslator::Open(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    PushText(L, "v");
    RawSetField(L, -2, "__mode");
    lua_setmetatable(L, -2);
    mSharedUserdata = luaL_ref(L, LUA_REGISTRYINDEX);
}

ObjectTranslator::SlotNumber ObjectTranslator::Add(ClientObject object) {
    if (mFree.empty()) {
        const auto number = static_cast<SlotNumber>(mSlots.size());
        mSlots.push_back({std::move(object), number});
        return number;
    }
    const SlotNumber number = mFree.back();
    mFree.pop_back();
    mSlots[static_cast<uint32_t>(number)] = {std::move(object), number};
    return number;
}

void ObjectTranslator::Release(SlotNumber number) {
    if (!Find(number)) return;
    // The object dies last, when the tables are in order again: its destructor may come back here.
    const Slot released = std::exchange(mSlots[static_cast<uint32_t>(number)], {{}, kNoSlot});
    mFree.push_back(NextGeneration(number));
    const auto back = mBackMap.find(released.object.Identity());
    if (back != mBackMap.end() && back->second == number) mBackMap.erase(back);
}

ObjectTranslator::SlotNumber ObjectTranslator::PushNew(lua_State* L, ClientObject object, int metatable) {
    // First, because allocating may run finalisers, which release slots.
    auto* payload = static_cast<Payload*>(lua_newuserdata(L, sizeof(Payload)));
    const uint64_t identity = object.Identity();
    *payload = {this, Add(std::move(object)), identity};
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
    lua_setmetatable(L, -2);
    return payload->slot;
}

void ObjectTranslator::PushShared(lua_State* L, ClientObject object, int metatable) {
    const uint64_t identity = object.Identity();
    lua_rawgeti(L, LUA_REGISTRYINDEX, mSharedUserdata);
    if (const auto known = mBackMap.find(identity); known != mBackMap.end()) {
        PushSlotKey(L, known->second);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return lua_remove(L, -2);
        // Its userdata is on the way to being collected.
        lua_pop(L, 1);
        Release(known->second);
    }
    const SlotNumber number = PushNew(L, std::move(object), metatable);
    mBackMap[identity] = number;
    PushSlotKey(L, number);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

int ObjectTranslator::Collect(lua_State* L) {
    ObjectTranslator& translator = LuaState::Of(L).Translator();
    translator.Release(translator.SlotAt(L, 1));
    return 0;
}

int ObjectTranslator::Equals(lua_State* L) {
    const ObjectTranslator& translator = LuaState::Of(L).Translator();
    const Payload* first = translator.PayloadAt(L, 1);
    const Payload* second = translator.PayloadAt(L, 2);
    lua_pushboolean(L, first && second && first->identity == second->identity);
    return 1;
}

}  // namespace veldrane
