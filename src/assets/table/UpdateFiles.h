// The check that a package or bundle of the update folder must pass before it is opened, since its scripts will run.
// docs/updates.md says how to sign one.
#pragma once

#include <optional>
#include <string>

namespace veldrane::Orlin {

// The path to open in place of `file`; none, with the reason logged, for a file to treat as absent, and silently for
// one that is. With a key in the settings the file needs a good signature beside it; without one it must lie where no
// other user can write. A signed file that others could still swap is opened from a private copy. A file with an entry
// that fails its checksum is treated as absent, so that the archive's copy serves.
std::optional<std::string> VerifiedUpdateFile(const std::string& file);

}  // namespace veldrane::Orlin
