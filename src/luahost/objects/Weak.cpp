#include "luahost/objects/Weak.h"

#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "luahost/objects/GenericMembers.h"
#include "platform/luabridge/ClassMetatable.h"

namespace veldrane {

using Weak = LuaToAddonMgr::Weak;

void Weak::TypeInfo_Weak::Put(const ClientObject& object) const {
    if (Object* engineObject = object.Engine()) return PutWeak(*engineObject);
    lua_pushnil(m_L);
}

void Weak::TypeInfo_Weak::PutWeak(Object& object) const {
    mTranslator->PushNew(m_L, &object, meta);
    if (weakPush < std::numeric_limits<int>::max()) ++weakPush;
}

std::unique_ptr<Weak::TypeInfo> Weak::TypeInfo_Weak::New(const ClientType& type) const {
    return CreateTypeInfo<TypeInfo_Weak>(type);
}

void Weak::TypeInfo_Object::Put(const ClientObject& object) const { PushMetaObject(object, meta); }

std::unique_ptr<Weak::TypeInfo> Weak::TypeInfo_Object::New(const ClientType& type) const {
    return CreateTypeInfo<TypeInfo_Object>(type);
}

void Weak::TypeInfo_MetaObject::Put(const ClientObject& object) const { PushMetaObject(object, meta); }

std::unique_ptr<Weak::TypeInfo> Weak::TypeInfo_MetaObject::New(const ClientType& type) const {
    auto strategy = std::make_unique<TypeInfo_MetaObject>(*this);
    strategy->classType = &type;
    return strategy;
}

void Weak::Push(const ClientObject& object) {
    if (!object) return lua_pushnil(m_L);
    GetTypeInfo(object).Put(object);
}

const Weak::TypeInfo& Weak::GetTypeInfo(const ClientObject& object) {
    const ClientType& type = object.GetType();
    for (const ClientType* served = &type; served; served = served->Base()) {
        const auto found = mDictTypeInfos.find(served);
        if (found == mDictTypeInfos.end()) continue;
        return served == &type ? *found->second : Store(found->second->New(type));
    }
    return AddTypeInfo<TypeInfo_Object>(type);
}

Weak::TypeInfo& Weak::Store(std::unique_ptr<TypeInfo> strategy) {
    std::unique_ptr<TypeInfo>& stored = mDictTypeInfos[strategy->classType];
    stored = std::move(strategy);
    return *stored;
}

int Weak::GetMetatable(const ClientType& type) {
    PushTypeMetatable(type);
    return luaL_ref(m_L, LUA_REGISTRYINDEX);
}

void Weak::CopyMetatable(const ClientType& to, const ClientType& from) {
    const GuardStack guard = MakeGuard();
    if (ClassMetatable::PushExisting(m_L, to)) return;
    lua_newtable(m_L);
    ClassMetatable::Install(m_L, to);
    const int copy = lua_gettop(m_L);
    if (!ClassMetatable::PushExisting(m_L, from)) return FWDebugUtil::LogError("failed get type : {0}", from.Name());
    for (lua_pushnil(m_L); lua_next(m_L, copy + 1);) {
        lua_pushvalue(m_L, -2);
        lua_insert(m_L, -2);
        lua_rawset(m_L, copy);
    }
}

void Weak::PushMetaObject(const ClientObject& object, int metatable) {
    if (!object) return lua_pushnil(m_L);
    mTranslator->PushShared(m_L, object, metatable);
}

void Weak::RefObject_Push(const ClientObject& object, int& reference, int metatable) {
    if (reference != LUA_NOREF) return lua_rawgeti(m_L, LUA_REGISTRYINDEX, reference);
    if (!object) return lua_pushnil(m_L);
    mTranslator->PushNew(m_L, object, metatable);
    lua_pushvalue(m_L, -1);
    reference = luaL_ref(m_L, LUA_REGISTRYINDEX);
}

void Weak::RefObject_Push(const ClientObject& object, int& reference) {
    RefObject_Push(object, reference, object ? GetTypeInfo(object).meta : LUA_NOREF);
}

void Weak::RefObject_Unref(int reference) {
    if (GameGlobal::IsAppExit) return;
    const GuardStack guard = MakeGuard();
    lua_rawgeti(m_L, LUA_REGISTRYINDEX, reference);
    luaL_unref(m_L, LUA_REGISTRYINDEX, reference);
    mTranslator->Release(mTranslator->SlotAt(m_L, -1));
}

}  // namespace veldrane
