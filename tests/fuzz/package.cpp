// A package file: its file table, the names under a folder, and every file's contents, whole, in part and in place.
// Then the updater's patches: the bytes as a patch of a sound package, and, when they open as a container, patches
// from them to a sound package and back, each applied to the file on disk.
#include "assets/package/Qom3Reader.h"
#include "assets/package/Qom3Updater.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/package/PackagePatch.h"
#include "platform/package/PackageWriter.h"

#include <array>

using namespace veldrane;
using namespace veldrane::Orlin::PkgTools;

namespace {

const std::string& SoundPackage() {
    static const std::string bytes = [] {
        PackageWriter package;
        package.AddRaw("same", "1");
        package.AddRaw("a/changed", "two");
        package.AddRaw("a/b/added", std::string(300, 'x'));
        return package.Finish();
    }();
    return bytes;
}

std::string Save(std::string_view name, std::string_view bytes) {
    const std::string path = Application::persistentDataPath + "/" + std::string(name);
    Files::Replace(path, bytes);
    return path;
}

void ReadAll(const std::string& path) {
    const auto package = Qom3Reader::Package::open(path);
    if (!package) return;
    package->listFile("");
    package->listFile("a");
    const auto files = package->getAllAccessInfo();
    for (const Qom3Reader::Qom3File& file : files.value_or(std::vector<Qom3Reader::Qom3File>{})) {
        file.getFile();
        file.getFileInfo();
        std::array<char, 16> part{};
        file.readBuffer(1, part);
        file.getFile(part);
    }
    package->close();
}

// Patches the package at `path` with `patch`, and reads what the file then holds.
void Patch(const std::string& path, std::string_view patch) {
    const std::string patchPath = Save("fuzz.patch", patch);
    fuzz::Refusable([&] {
        Qom3Updater updater(path);
        updater.applyPatch(patchPath);
    });
    ReadAll(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    const std::string path = Save("fuzz.qom3", bytes);
    ReadAll(path);

    Patch(Save("sound.qom3", SoundPackage()), bytes);
    fuzz::Refusable([&] {
        const ZipArchive damaged(FileRange::FromBytes(std::string(bytes)));
        const ZipArchive sound(FileRange::FromBytes(SoundPackage()));
        Patch(Save("fuzz.qom3", bytes), MakePackagePatch(damaged, sound));
        Patch(Save("sound.qom3", SoundPackage()), MakePackagePatch(sound, damaged));
    });
    return 0;
}
