/*
 * Remembers the first damage noted in the application's own archive until Forget clears it;
 * reports about other files are ignored. A lock guards the text throughout.
 */
#include "platform/core/ArchiveDamage.h"

#include "platform/core/Application.h"
#include "platform/core/ZipArchive.h"

#include <fmt/format.h>

#include <mutex>

namespace veldrane {
namespace {

std::mutex gLock;
std::optional<std::string> gFirst;

}  // namespace

void ArchiveDamage::Note(const FileRange& range, std::string_view what) {
    if (range.DiskPath().empty() || range.DiskPath() != Application::ArchivePath()) return;
    const std::lock_guard lock(gLock);
    if (gFirst) return;
    // For an entry "a.txt" the message ends in "a.txt: " and the given text; without an inner path
    // the text stands alone.
    const std::string& inside = range.PathInArchive();
    gFirst =
        fmt::format("the archive {} is damaged: {}{}", range.DiskPath(), inside.empty() ? "" : inside + ": ", what);
}

// Returns a copy made under the lock, so a later Forget does not affect it.
std::optional<std::string> ArchiveDamage::First() {
    const std::lock_guard lock(gLock);
    return gFirst;
}

void ArchiveDamage::Forget() {
    const std::lock_guard lock(gLock);
    gFirst.reset();
}

}  // namespace veldrane
