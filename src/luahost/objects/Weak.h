// How client objects reach Lua and come back. Each type has a push strategy, its own or its nearest base's; engine
// objects go as weak references, which read as none once the object is destroyed.
#pragma once

#include "luahost/LuaToAddonMgr.h"
#include "platform/luabridge/ObjectTranslator.h"

namespace veldrane {

class LuaToAddonMgr::Weak {
public:
    using ClientType = veldrane::TypeInfo;

    // A push strategy.
    class TypeInfo {
    public:
        virtual ~TypeInfo() = default;
        virtual void Put(const ClientObject& object) const = 0;
        // The strategy for a derived type that has none of its own.
        virtual std::unique_ptr<TypeInfo> New(const ClientType& type) const = 0;

        const ClientType* classType = nullptr;
        // The registry reference of the metatable.
        int meta = LUA_NOREF;
    };

    // A new userdata for every push.
    class TypeInfo_Weak final : public TypeInfo {
    public:
        void Put(const ClientObject& object) const override;
        std::unique_ptr<TypeInfo> New(const ClientType& type) const override;
        void PutWeak(Object& object) const;

        // Pushes since the tick component last finished a collection cycle.
        static inline int weakPush = 0;
    };

    // One userdata for each object, with its own type's metatable.
    class TypeInfo_Object final : public TypeInfo {
    public:
        void Put(const ClientObject& object) const override;
        std::unique_ptr<TypeInfo> New(const ClientType& type) const override;
    };

    // One userdata for each object; derived types share this type's metatable.
    class TypeInfo_MetaObject final : public TypeInfo {
    public:
        void Put(const ClientObject& object) const override;
        std::unique_ptr<TypeInfo> New(const ClientType& type) const override;
    };

    static void Push(const ClientObject& object);
    // Null for anything but the userdata of a live object. Good until the next operation on the state.
    static const ClientObject* GetObject(int index) {
        const auto slot = mTranslator->SlotAt(m_L, index);
        const ClientObject* object = mTranslator->Find(slot);
        if (!object || *object) return object;
        mTranslator->Release(slot);
        return nullptr;
    }

    static const TypeInfo& GetTypeInfo(const ClientObject& object);
    // Install a base's strategy before the first push of a type derived from it.
    template <class Strategy>
    static Strategy& AddTypeInfo(const ClientType& type) {
        return static_cast<Strategy&>(Store(CreateTypeInfo<Strategy>(type)));
    }
    template <class Strategy>
    static std::unique_ptr<Strategy> CreateTypeInfo(const ClientType& type) {
        auto strategy = std::make_unique<Strategy>();
        strategy->classType = &type;
        strategy->meta = GetMetatable(type);
        return strategy;
    }

    // A new registry reference to the type's metatable.
    static int GetMetatable(const ClientType& type);
    static void CopyMetatable(const ClientType& to, const ClientType& from);
    static void PushMetaObject(const ClientObject& object, int metatable);

    // Pushes the userdata that the caller's reference holds, making it first while that is LUA_NOREF.
    static void RefObject_Push(const ClientObject& object, int& reference, int metatable);
    static void RefObject_Push(const ClientObject& object, int& reference);
    static void RefObject_Unref(int reference);

    template <class T>
    static bool IsCast(const ClientType& type) {
        return type.IsA(TypeOf<T>());
    }

private:
    static TypeInfo& Store(std::unique_ptr<TypeInfo> strategy);

    static inline std::unordered_map<const ClientType*, std::unique_ptr<TypeInfo>> mDictTypeInfos;
};

}  // namespace veldrane
