/*
 * Builds archives, changes single bytes in them and checks what is reported. A bundle stored
 * inside an outer archive shows that an error names the whole path down to the damaged entry.
 */
#include "platform/core/ArchiveDamage.h"
#include "platform/core/DataFiles.h"
#include "platform/core/Files.h"
#include "platform/core/ZipArchive.h"
#include "platform/scene/Bundle.h"
#include "support/Engine.h"

#include <functional>

namespace veldrane {
namespace {

using namespace test;
using Method = ZipWriter::Method;

// Returns "(none)" when nothing is thrown; exceptions of other types pass through.
std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const ClientException& error) {
        return error.what();
    }
    return "(none)";
}

// Start-up ends on damage to the client's own archive, so only that is kept, and it names the file and the entry.
TEST(ArchiveDamage, IsNotedForTheApplicationArchiveAlone) {
    test::EngineLogCapture log;
    ZipWriter bundle;
    bundle.Add("Assets/Data/Note.txt", "a note of the archive", Method::Store);
    ZipWriter archive;
    archive.Add("assets/b.bytes", bundle.FinishSized(), Method::Store);
    std::string damaged = archive.Finish();
    // Stored entries keep their text readable, so the note can be found in the outer archive. The
    // changed letter no longer fits the recorded checksum.
    damaged[damaged.find("a note")] = 'A';

    const std::string other = InDataFolder("other.apk");
    // The other file goes first, while no damage has been noted yet; after the client's own
    // archive the note would already be there.
    for (const std::string& file : {other, Application::ArchivePath()}) {
        Files::Replace(file, damaged);
        EXPECT_FALSE(Bundle::Open(file + "!assets/b.bytes")->Load("Note")) << file;
        EXPECT_EQ(ArchiveDamage::First().has_value(), file != other);
    }
    EXPECT_EQ(ArchiveDamage::First(), "the archive " + Application::ArchivePath() +
                                          " is damaged: assets/b.bytes: Assets/Data/Note.txt fails its checksum");

    std::string renamed = archive.Finish();
    // The last occurrence of the name is in the directory at the archive's end, so the header
    // before the entry keeps the old one.
    renamed[renamed.rfind("assets/b.bytes")] = 'A';
    Files::Replace(other, renamed);
    EXPECT_EQ(ErrorOf([&] { FileRange::Open(other + "!assets/b.bytes"); }),
              "cannot open " + other +
                  "!assets/b.bytes: the archive is damaged: its directory and its entry disagree on the name "
                  "Assets/b.bytes");
}

}  // namespace
}  // namespace veldrane
