// The source of fields that name assets, shared by templates and by assets written as JSON.
#pragma once

#include "platform/scene/Asset.h"

namespace veldrane {

class AssetFields : public FieldSource {
public:
    explicit AssetFields(const AssetResolver& resolve) : mResolve(resolve) {}

    bool IsStrict() const override { return true; }
    Object& FindAsset(std::string_view name, const TypeInfo& kind) override;

protected:
    // The object itself, or the component of that kind when it is a scene object.
    static Object& AsKind(Object& object, const TypeInfo& kind);

private:
    const AssetResolver& mResolve;
};

}  // namespace veldrane
