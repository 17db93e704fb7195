// The manager's side of packages: opening them, entering their names, and making textures of their files.
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "foundation/FWDebugUtil.h"
#include "platform/render/Texture.h"

namespace veldrane::Orlin {
namespace {

using PkgTools::PkgFunctions;

constexpr int64_t kBigTexturePixels = 1024 * 1024;

}  // namespace

std::optional<PackageInfo> AssetBundleManager::OpenPkg(const std::string& file) {
    // The record is filled in as the library opens the package: the call writes the start of the
    // package to offset. A handle of 0 means that it failed, and the caller then gets no record to
    // close.
    PackageInfo package{.fileUri = file};
    package.handle = PkgFunctions::openPkg(file.c_str(), &package.offset);
    return package.handle != 0 ? std::optional(package) : std::nullopt;
}

std::optional<PackageInfo> AssetBundleManager::OpenPkgInAssets(const std::string& pkgFileName) {
    // The package lies inside the application archive, so that is the file its offset counts from.
    PackageInfo package{.fileUri = AssetBundleUri::dataPath()};
    package.handle = PkgFunctions::openPkgInAssets(pkgFileName.c_str(), &package.offset);
    return package.handle != 0 ? std::optional(package) : std::nullopt;
}

void AssetBundleManager::LoadPkg(AssetTable& assetInfos, const PackageInfo& packageInfo, int index) {
    packageInfo.ReadFileTable([&](std::string_view name, int32_t file, uint8_t typeByte) {
        Qom3AssetInfo* record = assetInfos.TryAdd(name);
        // A name that gets no record is passed over, and the walk goes on with the next file.
        if (!record) return;
        record->mSourceType = SourceType::Package;
        // The index must be the package's place in mPackageInfos, where PackageOf looks it up, and
        // must lie between 0 and 255 to survive the cast.
        record->mSourceData = static_cast<uint8_t>(index);
        record->mFileType = FileTypeOf(typeByte);
        record->mLoadType = LoadTypeOf(typeByte);
        record->mFileData = file;
    });
}

const PackageInfo& AssetBundleManager::PackageOf(const Qom3AssetInfo& assetInfo) {
    return At(mPackageInfos, assetInfo.mSourceData);
}

RawData AssetBundleManager::LoadPackageRaw(const Qom3AssetInfo& assetInfo) {
    // DataRequest::OnWork calls this on a loader thread, so nothing that is bound to the main
    // thread may be added here.
    return PackageOf(assetInfo).Read(assetInfo.mFileData);
}

AssetRef<Texture> AssetBundleManager::LoadTexture(std::string_view file, std::string_view data) {
    // No reader, since these bytes come from the caller and there is no package file to read them
    // from again.
    return MakeTexture(file, data, nullptr);
}

AssetRef<Texture> AssetBundleManager::LoadPackageTexture(const Qom3AssetInfo& assetInfo, RawData content) {
    // The handle and not the record: a closed package's handle is never given to another, and reads nothing.
    const PkgTools::PkgHandle handle = PackageOf(assetInfo).handle;
    const int32_t file = assetInfo.mFileData;
    // Shared, because the texture is given a view into this buffer and not a copy; passing it on
    // as the owner keeps the bytes in place for as long as they are needed.
    const auto read = std::make_shared<const RawData>(std::move(content));
    return MakeTexture(
        assetInfo.name, read->view(),
        [handle, file] {
            // Reads the file afresh. Capturing the first buffer instead would keep it in memory
            // for as long as the reader exists.
            const RawData content = PackageInfo::Read(handle, file);
            // Only an invalid read fails here. The offset below is capped at the content's size,
            // as substr throws beyond the end, so content shorter than the header gives an empty
            // string.
            if (!content.valid()) Fail("its package has been closed");
            return std::string(
                content.view().substr(std::min(content.view().size(), PackageTextureHeader::TextureDataOffset)));
        },
        read);
}

AssetRef<Texture> AssetBundleManager::MakeTexture(std::string_view file, std::string_view data, RawTextureReader reader,
                                                  std::shared_ptr<const void> owner) {
    // Has to come before the header is read and the pixels are cut off behind it. Data of exactly
    // the header's length passes, with no pixel bytes.
    if (data.size() < PackageTextureHeader::TextureDataOffset) return nullptr;
    const PackageTextureHeader header = PackageTextureHeader::Read(data);
    // A standard exception while the texture is made ends as a log line and null, which is also
    // what data that is too short gives.
    try {
        AssetRef<Texture> texture = MakeAsset<Texture>(
            RawTexture{
                .width = header.width,
                .height = header.height,
                .format = static_cast<TextureFormat>(header.format),
                .mips = header.HasMips(),
                .linear = true,
                .filter = static_cast<FilterMode>(header.filterMode),
                .wrap = static_cast<WrapMode>(header.wrapMode),
                .bytes = data.substr(PackageTextureHeader::TextureDataOffset),
                .bytesOwner = std::move(owner),
            },
            std::move(reader));
        texture->SetName(std::string(file));
        // Multiplied in 64 bits, so that large sides cannot overflow. A texture of 2048 by 512 has
        // 1048576 pixels and is just big enough to be logged; the size in the log includes the
        // header.
        if (int64_t{header.width} * header.height >= kBigTexturePixels) {
            FWDebugUtil::LogNote("Big Texture {0}x{1}, rawSize={2}, {3}", header.width, header.height, data.size(),
                                 file);
        }
        return texture;
    } catch (const std::exception& error) {
        FWDebugUtil::LogError("LoadTexture error : {0}", ExceptionText(error));
        return nullptr;
    }
}

}  // namespace veldrane::Orlin
