/*
 * Fills a table with strings of its own from text files. A description gives the fields and the
 * file names; each file's bytes pass through a temporary RawTable, and its cells are copied out
 * before it takes their heap with it.
 */
#include "config/text/Table.h"

#include "assets/AssetBundleManager.h"
#include "config/text/RawConfig.h"
#include "config/text/RawTable.h"
#include "foundation/FWDebugUtil.h"

namespace veldrane::Orlin::Excel {

bool Table::LoadJson(std::string_view uri, std::string_view fileDir) {
    try {
        const std::optional<std::string> json = AssetBundleManager::ABLoadText(uri, ".json");
        if (!json || json->empty()) return false;
        const RawConfig config = RawConfig::Parse(*json);
        Fields = FieldSet(config.fields);
        // Stops at the first missing file, so those after it are not read.
        return std::ranges::all_of(config.files,
                                   [&](const std::string& file) { return LoadText(std::string(fileDir) + file); });
    } catch (const std::exception& exception) {
        FWDebugUtil::LogError("MB: json to object error {0}", ExceptionText(exception));
        return false;
    }
}

bool Table::LoadText(std::string_view uri) {
    const RawData data = AssetBundleManager::ABLoadRaw(uri, ".txt");
    if (data.valid()) LoadBytes(data.view());
    return data.valid();
}

void Table::LoadBytes(std::string_view data) {
    RawTable raw;
    raw.Fields = Fields;
    raw.IgnoreTitle = IgnoreTitle;
    raw.LoadChars(data);
    // A field count taken from one file's first line thus holds for the next file too.
    Fields = std::move(raw.Fields);
    for (const RawLine& rawLine : raw.Lines()) {
        Line& line = Lines.emplace_back();
        // With five fields and a line of three cells, the last two stay none.
        line.Cells.resize(Fields.Count());
        std::ranges::copy(rawLine.mTexts, line.Cells.begin());
    }
}

}  // namespace veldrane::Orlin::Excel
