// Pictures: a PNG or JPEG file as a texture and decoded to pixels, and a package texture, its header and its levels.
#include "FuzzSupport.h"
#include "assets/AssetBundleManager.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    fuzz::Refusable([&] {
        ImageFile::Inspect(bytes);
        Image::Decode(bytes);
    });
    fuzz::Refusable([&] { MakeAsset<Texture>(std::string(bytes)); });
    Orlin::AssetBundleManager::LoadTexture("fuzz", bytes);
    Assets::UnloadUnused();
    return 0;
}
