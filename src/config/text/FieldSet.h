// The columns of a table. Several may share a name, and those of a table without a description have none.
#pragma once

#include "platform/core/StringMap.h"

#include <span>
#include <vector>

namespace veldrane::Orlin {

struct RawField;

namespace Excel {

struct Field {
    // The position of the first one of that name, or -1.
    static int FindField(std::span<const Field> fields, std::string_view name);

    std::string Name;
    int Index = 0;
};

class FieldSet {
public:
    FieldSet() = default;
    explicit FieldSet(std::span<const RawField> description);
    // As many nameless fields as the first line of the text has cells.
    static FieldSet OfFirstLine(std::string_view text);

    int Count() const { return static_cast<int>(Fields.size()); }
    // The fields of that name, in column order.
    std::span<const Field> Find(std::string_view name) const;
    // The same, but throws for a name that no field has. The empty name gives none.
    std::span<const Field> Item(std::string_view name) const;

    std::vector<Field> Fields;

private:
    StringMap<std::vector<Field>> NameFields;
};

}  // namespace Excel
}  // namespace veldrane::Orlin
