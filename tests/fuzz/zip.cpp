// The zip container: indexing, a sized container inside a larger range, and reading every entry with its checksum.
#include "FuzzSupport.h"
#include "platform/core/ZipArchive.h"

using namespace veldrane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FileRange range = FileRange::FromBytes(std::string(fuzz::Text(data, size)));
    for (const bool sized : {false, true}) {
        fuzz::Refusable([&] {
            const ZipArchive archive = sized ? ZipArchive::OpenSized(range, 0) : ZipArchive(range);
            for (const ZipEntry& entry : archive.Entries()) {
                fuzz::Refusable([&] { archive.Read(entry); });
                archive.Find(entry.name);
            }
        });
    }
    return 0;
}
