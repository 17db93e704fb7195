/*
 * Hands the record, as an untyped pointer, to the field readers and writers of its TypeInfo, so
 * that pointer must really point at that type.
 */
#include "platform/core/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace veldrane {

void ReadRecord(const TypeInfo& type, void* record, const Json& json) {
    FieldSource plain;
    type.ReadFields(record, json, plain);
}

void ReadRecordText(const TypeInfo& type, void* record, std::string_view text) {
    ReadRecord(type, record, ParseJson(text));
}

std::string RecordText(const TypeInfo& type, const void* record, JsonStyle style) {
    Json json;
    type.WriteFields(record, json);
    return JsonText(json, style);
}

}  // namespace veldrane
