/*
 * Collects the parser's cells into lines that live on the table's own heap. The Load methods set
 * the columns first, then pass each file's text to Parse, which calls back AppendText and
 * AppendLine. Lines of several files follow one another in one table.
 */
#include "config/text/RawTable.h"

#include "assets/AssetBundleManager.h"
#include "config/text/RawConfig.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/UTF8.h"

namespace veldrane::Orlin::Excel {

bool RawTable::LoadJson(std::string_view uri, std::string_view fileDir) {
    try {
        const RawConfig config = RawConfig::Load(uri);
        Fields = FieldSet(config.fields);
        // Stops at the first file that cannot be read; lines of earlier files remain.
        return std::ranges::all_of(
            config.files, [&](const std::string& file) { return LoadText(std::string(fileDir) + file, ".txt"); });
    } catch (const std::exception& exception) {
        FWDebugUtil::LogError("failed load table : {0}\n{1}", uri, ExceptionText(exception));
        return false;
    }
}

bool RawTable::LoadText(std::string_view uri, std::string_view extension) {
    const RawData data = AssetBundleManager::ABLoadRaw(uri, extension);
    if (data.valid()) LoadChars(data.view());
    return data.valid();
}

bool RawTable::LoadConfig(std::string_view fileUri, const RawConfig& cfg,
                          std::span<const std::shared_ptr<RawAsset>> files) {
    try {
        Fields = FieldSet(cfg.fields);
        for (const std::shared_ptr<RawAsset>& file : files) {
            if (!file || file->IsDisposed()) Fail("a data file has no contents");
            LoadChars(file->bytes());
        }
        return true;
    } catch (const std::exception& exception) {
        FWDebugUtil::LogError("failed load table : {0}, {1}", fileUri, ExceptionText(exception));
        return false;
    }
}

void RawTable::LoadChars(std::string_view text) {
    if (Fields.Count() == 0) Fields = FieldSet::OfFirstLine(UTF8::GetView(text));
    LoadLines(text, IgnoreTitle ? 1 : 0, TextRule::Utf8);
}

void RawTable::LoadLines(std::string_view text, int titleLines, TextRule rule) {
    // Set anew for each text, so every file has its own title skipped.
    mTitleSize = titleLines;
    // The parser rewrites quoted cells and the cells point into its input, so it gets a copy that
    // lasts as long as the lines.
    Parse(CopyToHeap<char>(mHeap, text), rule);
}

void RawTable::Dispose() {
    mLines = std::vector<RawLine>();
    mHeap.Clear();
}

void RawTable::AppendText(std::string_view cell) {
    // Cells beyond the last column are dropped.
    if (std::ssize(mCells) < Fields.Count()) mCells.push_back(cell);
}

void RawTable::AppendLine() {
    if (mTitleSize > 0) {
        --mTitleSize;
    } else if (!std::ranges::all_of(mCells, &RawText::empty)) {
        // A line of empty cells adds nothing, and mCells is copied because the next line reuses
        // it.
        mLines.push_back({CopyToHeap<RawText>(mHeap, mCells)});
    }
    mCells.clear();
}

}  // namespace veldrane::Orlin::Excel
