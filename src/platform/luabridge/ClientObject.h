// What a userdata stands for: an engine object, which Lua never keeps alive, or a shared object of any other class,
// which it does. Such a class needs only a `static void Describe(Type<X>&) {}`, which gives it a name.
#pragma once

#include "platform/core/Type.h"

#include <memory>

namespace veldrane {

template <class T>
concept EngineClass = std::derived_from<T, Object>;
template <class T>
concept SharedClass = !EngineClass<T> && requires(Type<T>& type) { T::Describe(type); };

class ClientObject {
public:
    ClientObject() = default;
    ClientObject(const Object* object)
        : mEngine(const_cast<Object*>(object)), mType(object ? &object->GetType() : nullptr) {}
    template <SharedClass T>
    ClientObject(std::shared_ptr<T> object) : mShared(std::move(object)), mType(&TypeOf<T>()) {}
    // A type as a value.
    static ClientObject OfType(const TypeInfo& type);

    // False for none and for a destroyed engine object.
    explicit operator bool() const { return mEngine || mShared; }
    // Not for none.
    const TypeInfo& GetType() const { return *mType; }
    bool IsA(const TypeInfo& type) const { return *this && mType->IsA(type); }

    // Each is null when the object is of another kind.
    Object* Engine() const { return mEngine.Get(); }
    template <EngineClass T>
    T* As() const {
        return IsA(TypeOf<T>()) ? static_cast<T*>(Engine()) : nullptr;
    }
    template <SharedClass T>
    std::shared_ptr<T> As() const {
        return mType == &TypeOf<T>() ? std::static_pointer_cast<T>(mShared) : nullptr;
    }
    const TypeInfo* AsType() const;

    // The same for all handles of one object, also after its destruction.
    uint64_t Identity() const;
    int HashCode() const;
    std::string ToString() const;

private:
    Ref<Object> mEngine;
    std::shared_ptr<void> mShared;
    const TypeInfo* mType = nullptr;
};

}  // namespace veldrane
