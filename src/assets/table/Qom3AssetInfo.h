// One record of the asset table: where a name comes from, and the object loaded for it. The record holds that object
// weakly, so that the engine may unload it, unless the name is marked as cached.
#pragma once

#include "assets/table/LoadedAsset.h"
#include "platform/core/ScopeExit.h"
#include "platform/package/PackageFormat.h"

namespace veldrane::Orlin {

enum class SourceType : uint8_t { Resources, AssetBundle, Package };

enum class AssetState : uint8_t {
    // Final: every later load gives nothing, and says nothing.
    Fail = 1,
    // A bundle's asset that was named "Assets/Data/...".
    InResources = 2,
    Cache = 4,
    // It is being loaded or committed further up the call stack.
    Loading = 8,
};

class Qom3AssetInfo {
public:
    explicit Qom3AssetInfo(std::string_view key) : name(key) {}

    bool Has(AssetState state) const { return (flag & static_cast<uint8_t>(state)) != 0; }
    void Set(AssetState state, bool on);
    bool failed() const { return Has(AssetState::Fail); }
    void MarkFail() { Set(AssetState::Fail, true); }
    bool cacheState() const { return Has(AssetState::Cache); }
    void SetCacheState(bool cached);

    // Marks the record as Loading for as long as the result lives.
    [[nodiscard]] auto MarkLoading() {
        const bool wasLoading = Has(AssetState::Loading);
        Set(AssetState::Loading, true);
        return ScopeExit([this, wasLoading] { Set(AssetState::Loading, wasLoading); });
    }

    // The name's object while it lives.
    LoadedAsset GetValidAsset() const;
    // Lets go of the object.
    void Close();
    // Lets go of an object that is gone.
    void validate();

    // Checks and adapts what was loaded, and records it. The name's first object wins while it lives; nothing, or an
    // object that the load type cannot use, fails the name.
    LoadedAsset Commit(const LoadedAsset& loaded);
    // Settles a load type that is still `None` by what was loaded.
    void VerifyLoadType(Object* loaded);

    const std::string name;
    LoadType mLoadType = LoadType::None;
    SourceType mSourceType = SourceType::Resources;
    // The index of its loose bundle or package.
    uint8_t mSourceData = 0;
    Qom3FileType mFileType = Qom3FileType::Raw;
    // The index of its asset in the bundle, or of its file in the package.
    int32_t mFileData = 0;

private:
    LoadedAsset VerifyLoadObject(const LoadedAsset& loaded);
    void AllocateHandle(const LoadedAsset& loaded);

    uint8_t flag = 0;
    Ref<Object> mObject;
    std::weak_ptr<RawAsset> mRaw;
    // Set only while the name is cached.
    LoadedAsset mStrongHold;
};

}  // namespace veldrane::Orlin
