/*
 * Maps the JSON keys of a table description to members, and fetches the description from the asset
 * bundles.
 */
#include "config/text/RawConfig.h"

#include "assets/AssetBundleManager.h"
#include "platform/core/JsonRecord.h"

namespace veldrane::Orlin {

void RawField::Describe(Type<RawField>& type) {
    type.Field("name", &RawField::name)
        .Field("type", &RawField::type)
        .Field("index", &RawField::index)
        .Field("ignore", &RawField::ignore);
}

void RawConfig::Describe(Type<RawConfig>& type) {
    type.Field("fields", &RawConfig::fields)
        .Field("files", &RawConfig::files)
        .Field("ignoreTitle", &RawConfig::ignoreTitle);
}

RawConfig RawConfig::Parse(std::string_view json) { return FromJson<RawConfig>(json); }

RawConfig RawConfig::Load(std::string_view uri) {
    const std::optional<std::string> json = AssetBundleManager::ABLoadText(uri, ".json");
    // Failing here keeps a missing description from passing as a table without columns;
    // RawTable::LoadJson catches it and returns false.
    if (!json) Fail("there is no table description {}", uri);
    return Parse(*json);
}

}  // namespace veldrane::Orlin
