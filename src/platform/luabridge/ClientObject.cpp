#include "platform/luabridge/ClientObject.h"

namespace veldrane {
namespace {

// The class of type values.
struct ClassDescriptor {
    static void Describe(Type<ClassDescriptor>&) {}
};

}  // namespace

ClientObject ClientObject::OfType(const TypeInfo& type) {
    ClientObject object;
    // Descriptions live for the whole run, so this pointer owns nothing.
    object.mShared = std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<TypeInfo*>(&type));
    object.mType = &TypeOf<ClassDescriptor>();
    return object;
}

const TypeInfo* ClientObject::AsType() const {
    return mType == &TypeOf<ClassDescriptor>() ? static_cast<const TypeInfo*>(mShared.get()) : nullptr;
}

uint64_t ClientObject::Identity() const {
    // No address has its top bit set.
    constexpr uint64_t kEngineBit = uint64_t{1} << 63;
    return mShared ? reinterpret_cast<uintptr_t>(mShared.get()) : kEngineBit | mEngine.InstanceId();
}

int ClientObject::HashCode() const { return static_cast<int>(Identity()); }

std::string ClientObject::ToString() const {
    if (const Object* object = Engine()) return object->ToString();
    if (const TypeInfo* type = AsType()) return type->FullName();
    return mShared ? mType->FullName() : "null";
}

}  // namespace veldrane
