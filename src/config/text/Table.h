// A table of ordinary strings, for a caller that keeps it. It takes the same lines from a text as RawTable does.
#pragma once

#include "config/text/FieldSet.h"
#include "platform/core/Error.h"

#include <optional>

namespace veldrane::Orlin::Excel {

struct Line {
    // None when the line did not fill the cell. Throws beyond the table's fields.
    const std::optional<std::string>& Item(int idx) const { return At(Cells, idx); }

    // One for each field of the table.
    std::vector<std::optional<std::string>> Cells;
};

class Table {
public:
    // Each adds to the lines that are there, and keeps them when it fails.

    // The description at `uri`, then its files below `fileDir`. A malformed description is logged, a missing one not.
    bool LoadJson(std::string_view uri, std::string_view fileDir);
    // False when the file is missing.
    bool LoadText(std::string_view uri);
    // One file's contents. Without fields, its first line says how many there are.
    void LoadBytes(std::string_view data);

    // Throws when there is no such line.
    const Line& Item(int idx) const { return At(Lines, idx); }

    FieldSet Fields;
    std::vector<Line> Lines;
    bool IgnoreTitle = true;
};

}  // namespace veldrane::Orlin::Excel
