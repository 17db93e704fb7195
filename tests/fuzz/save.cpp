// The player's progress file, plain or scrambled, and the save record that takes its text.
#include "FuzzSupport.h"
#include "app/saves/BrevikSave.h"
#include "app/saves/LocalSave.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Application::persistentDataPath + "/fuzz.save";
    Files::Replace(path, fuzz::Text(data, size));
    fuzz::Refusable([&] {
        const Json json = LocalSave::ReadJson(path);
        BrevikSave save;
        save.DeserializeOverwrite(json);
    });
    return 0;
}
