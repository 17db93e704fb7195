// The base of everything that has an identity: scene objects, components and assets. The engine owns them all;
// everyone else holds a Ref or an AssetRef. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace veldrane {

class TypeInfo;
template <class T>
class Type;
template <class T>
const TypeInfo& TypeOf();

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static void Describe(Type<Object>& type);

    // Above 0, unique among all objects, components and assets, and never used again.
    int InstanceId() const { return mInstanceId; }
    const TypeInfo& GetType() const { return *mType; }
    virtual const std::string& Name() const = 0;
    // "name (Type)".
    std::string ToString() const;

    bool IsA(const TypeInfo& type) const;
    // Null when the object is of another kind.
    template <class T>
    T* As() {
        return IsA(TypeOf<T>()) ? static_cast<T*>(this) : nullptr;
    }

    // A destroyed object's memory stays until the frame is over, so code running inside it can still ask.
    bool IsDestroyed() const { return mLife == Life::Destroyed; }
    // Destroy was called and the frame has not ended yet, or the destruction is under way.
    bool IsDestroyPending() const { return mLife == Life::Doomed || mLife == Life::Dying; }

    // Whether an AssetRef holds this object or a part of it.
    virtual bool IsHeld() const;
    // A script has written one of the described fields.
    virtual void OnFieldSet() {}

protected:
    Object();

    // The object's own share of its destruction. Refs to it still work meanwhile.
    virtual void TearDown() {}
    // Throws when the object cannot be destroyed by itself.
    virtual void CheckDestroyable() const {}

private:
    friend class Lifetime;
    friend class RefBase;
    enum class Life : uint8_t { Alive, Doomed, Dying, Destroyed };

    const TypeInfo* mType = nullptr;
    int mInstanceId;
    uint32_t mSlot;
    Life mLife = Life::Alive;
};

// At the end of this frame. Null and destroyed objects are fine, so `Destroy(ref.Get())` needs no test.
void Destroy(Object* object);
void DestroyNow(Object* object);

// Who makes and ends objects. Game code uses GameObject::Create, AddComponent, Instantiate and MakeAsset.
class Lifetime {
public:
    // Takes over a new object and gives it its type.
    template <class T>
    static T& Adopt(T* object) {
        object->Object::mType = &TypeOf<T>();
        return *object;
    }

    static void Doom(Object& object);
    static void End(Object& object);

    // Ends what Destroy was called on, and whatever those destructions doom in turn.
    static void EndDoomed();
    // Frees the memory of destroyed objects. Only between frames, when no code runs inside any of them.
    static void FreeDestroyed();
    // Ends an object that no code runs inside, and frees it at once.
    static void EndAndFree(Object& object);
    static size_t LiveCount();
};

}  // namespace veldrane
