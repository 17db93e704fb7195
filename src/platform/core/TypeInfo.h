// Run-time descriptions of classes and enumerations. They are made once, by Type.h, and live for the whole run.
#pragma once

#include "platform/core/Json.h"
#include "platform/core/Maths.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veldrane {

// A field's value as scripts see it. Enumerations are their member's name; lists and records are nothing.
using FieldValue = std::variant<std::monostate, bool, double, std::string, Vec2, Vec3, Color, Ref<Object>>;

// Where fields that refer to other things get them from while they are read. The plain one has no such things.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    // Templates and assets refuse unknown keys; plain records skip them.
    virtual bool IsStrict() const { return false; }
    // Each throws when there is no such thing.
    virtual Object& FindObject(std::string_view path, const TypeInfo& kind);
    virtual Object& FindAsset(std::string_view name, const TypeInfo& kind);
};

// Gives, for an object of a tree that is being copied, its copy; any other object stays itself.
using Remap = std::function<Object*(Object*)>;

// What the engine can do with a value of one C++ type.
class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    virtual void Read(void* value, const Json& json, FieldSource& source) const = 0;
    virtual void Write(const void* value, Json& json) const = 0;
    virtual void Copy(const void* from, void* to, const Remap& remap) const = 0;
    virtual FieldValue Get(const void*) const { return {}; }
    // False when the value is of the wrong kind.
    virtual bool Set(void*, const FieldValue&) const { return false; }
};

// An owner is the address of a plain record, or of the Object in a class derived from it.
struct FieldInfo {
    std::string_view name;
    const FieldCodec* codec = nullptr;
    std::function<void*(void* owner)> locate;

    FieldValue Get(Object& owner) const { return codec->Get(locate(&owner)); }
    bool Set(Object& owner, const FieldValue& value) const;
};

struct MethodInfo {
    std::string_view name;
    std::function<void(Object& owner, std::string_view argument)> call;
};

// A C++ type's name from its mangled one, without the project's namespace and with "." between the others.
std::string ReadableTypeName(const char* mangledName);

class TypeInfo {
public:
    // Without namespaces: "SpriteRenderer". Templates use this name.
    const std::string& Name() const { return mName; }
    // As scripts know it: "Gmx.SpriteRenderer", "Orlin.RawAsset", "CrossBoard".
    const std::string& FullName() const { return mFullName; }
    const TypeInfo* Base() const { return mBase; }
    // In constant time: it is asked for every component that a search by type passes.
    bool IsA(const TypeInfo& other) const {
        if (&other == this) return true;
        return other.mDepth < mDepth && mBases[other.mDepth] == &other;
    }

    // Those of the base classes come first.
    std::span<const FieldInfo> Fields() const { return mFields; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // A new, unattached object of this type; null for a type that is abstract or no Object.
    Object* Create() const { return mCreate ? &mCreate() : nullptr; }

    // Which of the per-frame callbacks a behaviour of this type overrides.
    struct Callbacks {
        bool update = false, lateUpdate = false, fixedUpdate = false;
        // OnParentChanged: a move tells only the behaviours that hear it.
        bool parentChanged = false;
        int order = 0;
    };
    const Callbacks& FrameCallbacks() const { return mCallbacks; }

    // `skip` lists keys that are the caller's business.
    void ReadFields(void* owner, const Json& json, FieldSource& source,
                    std::initializer_list<std::string_view> skip = {}) const;
    void WriteFields(const void* owner, Json& json) const;
    void CopyFields(const void* from, void* to, const Remap& remap) const;

    // By short or full name, among the types that were given a RegisteredType.
    static const TypeInfo* Find(std::string_view name);
    static void Register(const TypeInfo& (*typeOf)());

private:
    template <class T>
    friend class Type;
    void SetName(const char* mangledName);
    void Inherit(const TypeInfo& base);

    std::string mName;
    std::string mFullName;
    const TypeInfo* mBase = nullptr;
    // Its bases from the root down, itself left out; the depth is their number.
    std::vector<const TypeInfo*> mBases;
    size_t mDepth = 0;
    std::vector<FieldInfo> mFields;
    std::vector<MethodInfo> mMethods;
    Object& (*mCreate)() = nullptr;
    Callbacks mCallbacks;
};

class EnumInfo {
public:
    struct Member {
        std::string_view name;
        int64_t value = 0;
    };

    void Add(std::string_view name, int64_t value) { mMembers.push_back({name, value}); }
    std::span<const Member> Members() const { return mMembers; }
    // The member's name, or the decimal text of a value that has none.
    std::string Text(int64_t value) const;
    std::optional<int64_t> Find(std::string_view name) const;

private:
    std::vector<Member> mMembers;
};

}  // namespace veldrane
