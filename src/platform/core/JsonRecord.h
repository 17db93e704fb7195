// JSON text to and from described records. Fields are written in the order of their description. On reading, absent
// keys keep their values, unknown keys are skipped, and bad text throws before anything has changed.
#pragma once

#include "platform/core/Type.h"

namespace veldrane {

void ReadRecord(const TypeInfo& type, void* record, const Json& json);
void ReadRecordText(const TypeInfo& type, void* record, std::string_view text);
std::string RecordText(const TypeInfo& type, const void* record, JsonStyle style);

// A record may have OnAfterRead(), to rebuild what it derives from its fields.
template <class Record>
void ReadJsonOver(std::string_view text, Record& record) {
    Record changed = record;
    ReadRecordText(TypeOf<Record>(), &changed, text);
    if constexpr (requires { changed.OnAfterRead(); }) changed.OnAfterRead();
    record = std::move(changed);
}

template <class Record>
Record FromJson(std::string_view text) {
    Record record;
    ReadJsonOver(text, record);
    return record;
}

// A record may have OnBeforeWrite(), to bring its fields up to date.
template <class Record>
std::string ToJson(Record&& record, JsonStyle style = JsonStyle::Compact) {
    if constexpr (requires { record.OnBeforeWrite(); }) record.OnBeforeWrite();
    return RecordText(TypeOf<std::remove_cvref_t<Record>>(), &record, style);
}

}  // namespace veldrane
