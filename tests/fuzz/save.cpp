// The player's progress file, plain or scrambled, and the save record that takes its text.
#include "app/saves/BrevikSave.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Application::persistentDataPath + "/fuzz.save";
    Files::Replace(path, fuzz::Text(data, size));
    fuzz::Refusable([&] {
        const Json json = BrevikSave::ReadJson(path);
        BrevikSave save;
        save.DeserializeOverwrite(json);
    });
    return 0;
}
