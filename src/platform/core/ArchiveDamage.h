// Damage found in the client's own archive. A read that fails copes on its own and the log names it; start-up asks
// here whether what stopped it was a damaged install, so that it can say so and end instead of waiting for ever.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldrane {

class FileRange;

class ArchiveDamage {
public:
    // From any thread; damage to files other than the application archive is not kept. `what` is the reason that the
    // container gave, which names the entry.
    static void Note(const FileRange& range, std::string_view what);
    // The first damage noted, as one sentence that names the archive and the entry.
    static std::optional<std::string> First();
    static void Forget();
};

}  // namespace veldrane
