// A bundle: a sized container whose every entry is decoded as the asset its extension names, templates, materials,
// pictures and sounds among them, with references between them resolved inside the bundle.
#include "FuzzSupport.h"
#include "platform/core/ZipArchive.h"
#include "platform/scene/Bundle.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusable([&] {
        auto archive = std::make_shared<ZipArchive>(
            ZipArchive::OpenSized(FileRange::FromBytes(std::string(fuzz::Text(data, size))), 0));
        Bundle bundle(std::move(archive));
        bundle.LoadAll();
        bundle.Unload(true);
    });
    Assets::UnloadUnused();
    return 0;
}
