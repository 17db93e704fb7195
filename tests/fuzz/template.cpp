// A template: a tree of objects and components, with fields of every kind, that is loaded and then instantiated.
#include "FuzzSupport.h"
#include "platform/scene/Template.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusable([&] {
        const AssetRef<GameObject> loaded = LoadTemplate("fuzz", fuzz::Text(data, size));
        GameObject& copy = Instantiate(*loaded);
        DestroyNow(&copy);
    });
    Assets::UnloadUnused();
    return 0;
}
