/*
 * Damages a sample bundle at each byte in turn, by cutting it off there and by inverting the byte,
 * and checks that the archive either refuses it with a ClientException or reads as the whole one
 * does.
 */
#include "platform/core/DataFiles.h"
#include "platform/core/ZipArchive.h"
#include "support/Engine.h"

namespace veldrane {
namespace {

using namespace test;

std::vector<std::string> NamesOf(const ZipArchive& archive) {
    std::vector<std::string> names;
    for (const ZipEntry& entry : archive.Entries()) names.push_back(entry.name);
    return names;
}

// A damaged name must not pass for a missing file.
TEST(ZipArchive, DamageIsRefusedOrHarmless) {
    const std::string whole = SampleBundle();
    EXPECT_EQ(ZipArchive::OpenSized(FileRange::FromBytes(whole), 0).Entries()[0].type, 0x51);
    const std::vector<std::string> names{"Assets/Data/ui/Note.txt", "Assets/Data/empty.txt",
                                         "Assets/Data/Broken.prefab"};

    for (size_t at = 0; at < whole.size(); ++at) {
        // Each length short of the whole, the empty one included, has to be refused.
        EXPECT_THROW(ZipArchive::OpenSized(FileRange::FromBytes(whole.substr(0, at)), 0), ClientException);
        std::string altered = whole;
        altered[at] = static_cast<char>(~altered[at]);
        // Reading is inside the try too, since damage may come out no earlier than Read. An
        // exception of another type fails the test.
        try {
            const ZipArchive archive = ZipArchive::OpenSized(FileRange::FromBytes(altered), 0);
            EXPECT_EQ(archive.Read(At(archive.Entries(), 0)), std::string(300, 'n')) << at;
            EXPECT_EQ(NamesOf(archive), names) << at;
        } catch (const ClientException&) {
            continue;
        }
    }
}

}  // namespace
}  // namespace veldrane
