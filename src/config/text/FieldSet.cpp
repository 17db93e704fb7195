/*
 * Keeps the columns in order and also grouped by name, so that one lookup gives all columns that
 * share a name.
 */
#include "config/text/FieldSet.h"

#include "config/text/RawConfig.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace veldrane::Orlin::Excel {

int Field::FindField(std::span<const Field> fields, std::string_view name) {
    const auto found = std::ranges::find(fields, name, &Field::Name);
    return found == fields.end() ? -1 : static_cast<int>(found - fields.begin());
}

FieldSet::FieldSet(std::span<const RawField> description) {
    for (const RawField& field : description) {
        // Count() is taken before the field is added, so it equals the new field's position.
        Fields.push_back({field.name, Count()});
        NameFields[field.name].push_back(Fields.back());
    }
}

FieldSet FieldSet::OfFirstLine(std::string_view text) {
    const auto tabs = std::ranges::count(text.substr(0, text.find_first_of("\r\n")), '\t');
    // Two tabs in the first line make three fields.
    return FieldSet(std::vector<RawField>(tabs + 1));
}

std::span<const Field> FieldSet::Find(std::string_view name) const {
    const auto found = NameFields.find(name);
    // Nameless fields are grouped under the empty name too, so that name is refused explicitly.
    return found == NameFields.end() || name.empty() ? std::span<const Field>() : found->second;
}

std::span<const Field> FieldSet::Item(std::string_view name) const {
    const std::span<const Field> fields = Find(name);
    if (fields.empty() && !name.empty()) Fail("the table has no column \"{}\"", name);
    return fields;
}

}  // namespace veldrane::Orlin::Excel
