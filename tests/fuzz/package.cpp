// A package file: its file table, the names under a folder, and every file's contents, whole, in part and in place.
#include "FuzzSupport.h"
#include "assets/package/Qom3Reader.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"

#include <array>

using namespace veldrane;
using namespace veldrane::Orlin::PkgTools;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Application::persistentDataPath + "/fuzz.qom3";
    Files::Replace(path, fuzz::Text(data, size));
    const auto package = Qom3Reader::Package::open(path);
    if (!package) return 0;
    package->listFile("");
    package->listFile("a");
    for (const Qom3Reader::Qom3File& file : package->getAllAccessInfo()) {
        file.getFile();
        file.getFileInfo();
        std::array<char, 16> part{};
        file.readBuffer(1, part);
        file.getFile(part);
    }
    package->close();
    return 0;
}
