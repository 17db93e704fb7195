// Handles to objects. Both test false once their object is destroyed and throw when dereferenced then, and both
// work as members with only a forward declaration of T. Main thread only.
#pragma once

#include "platform/core/Object.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <utility>

namespace veldrane {

class RefBase {
public:
    explicit operator bool() const { return Resolve() != nullptr; }
    // Never set, as opposed to set to an object that has since been destroyed.
    bool IsNone() const { return mId == 0; }
    // Stays the same after the object's destruction; 0 for none.
    int InstanceId() const { return mId; }

    // By identity, dead or alive.
    bool operator==(const RefBase& other) const { return mId == other.mId; }
    bool operator==(const Object* object) const { return object ? mId == object->mInstanceId : !*this; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object) : mSlot(object ? object->mSlot : 0), mId(object ? object->mInstanceId : 0) {}

    Object* Resolve() const { return mSlots[mSlot].id == mId ? mSlots[mSlot].object : nullptr; }
    // `kind` names what the handle was declared to hold, for the message when it holds nothing.
    Object& Require(const std::type_info& kind) const {
        Object* object = Resolve();
        if (!object) FailDead(kind);
        return *object;
    }
    void AddHolders(int change) const {
        if (Resolve()) mSlots[mSlot].holders += change;
    }

private:
    friend class Object;
    friend class ObjectTable;
    struct Slot {
        Object* object = nullptr;
        int id = 0;
        int holders = 0;
    };

    [[noreturn]] void FailDead(const std::type_info& kind) const;

    // Slot 0 stays empty: it is where every handle to nothing points.
    static Slot* mSlots;

    uint32_t mSlot = 0;
    int mId = 0;
};

// Keeps nothing alive.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Ref(U* object) : RefBase(object) {}
    template <std::derived_from<T> U>
    Ref(U& object) : RefBase(&object) {}
    template <class U>
        requires(!std::same_as<U, T> && std::derived_from<U, T>)
    Ref(const Ref<U>& other) : RefBase(other) {}

    // Null when none or destroyed.
    T* Get() const { return static_cast<T*>(Resolve()); }
    T* operator->() const { return static_cast<T*>(&Require(typeid(T))); }
    T& operator*() const { return *operator->(); }

    // Null as well when the object is of another kind.
    template <class U>
    U* As() const {
        Object* object = Resolve();
        return object ? object->As<U>() : nullptr;
    }
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Object> T>
Ref(T&) -> Ref<T>;

// Keeps an asset or a template from being unloaded as unused. An explicit destruction still ends it.
template <class T>
class AssetRef : private Ref<T> {
public:
    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(const Ref<T>& weak) : Ref<T>(weak) { this->AddHolders(1); }
    template <std::derived_from<T> U>
    AssetRef(U* object) : AssetRef(Ref<T>(object)) {}
    template <std::derived_from<T> U>
    AssetRef(U& object) : AssetRef(Ref<T>(object)) {}
    template <class U>
        requires(!std::same_as<U, T> && std::derived_from<U, T>)
    AssetRef(const AssetRef<U>& other) : AssetRef(Ref<T>(other.Weak())) {}

    AssetRef(const AssetRef& other) : AssetRef(other.Weak()) {}
    AssetRef(AssetRef&& other) noexcept { Swap(other); }
    AssetRef& operator=(AssetRef other) noexcept {
        Swap(other);
        return *this;
    }
    ~AssetRef() { this->AddHolders(-1); }

    using Ref<T>::operator bool;
    using Ref<T>::operator->;
    using Ref<T>::operator*;
    using Ref<T>::As;
    using Ref<T>::Get;
    using Ref<T>::InstanceId;
    using Ref<T>::IsNone;

    const Ref<T>& Weak() const { return *this; }
    bool operator==(const AssetRef& other) const { return InstanceId() == other.InstanceId(); }
    bool operator==(const Object* object) const { return Weak() == object; }

private:
    void Swap(AssetRef& other) { std::swap(static_cast<Ref<T>&>(*this), static_cast<Ref<T>&>(other)); }
};

}  // namespace veldrane

template <class T>
struct std::hash<veldrane::Ref<T>> {
    size_t operator()(const veldrane::Ref<T>& ref) const { return static_cast<size_t>(ref.InstanceId()); }
};
