// A table whose cells are views into one heap, so that a load makes no object for each cell. Title lines, lines whose
// cells are all empty and cells beyond the last field are dropped.
#pragma once

#include "assets/memory/TinyNativeHeap.h"
#include "config/text/FieldSet.h"
#include "config/text/Parser.h"

#include <memory>

namespace veldrane::Orlin {

class RawAsset;
struct RawConfig;

// A copy that lasts until the heap is cleared.
template <class T>
std::span<T> CopyToHeap(TinyNativeHeap& heap, std::span<const T> items) {
    static_assert(std::is_trivially_destructible_v<T>);
    if (items.empty()) return {};
    T* const copy = static_cast<T*>(heap.Allocate(items.size_bytes()));
    std::uninitialized_copy(items.begin(), items.end(), copy);
    return {copy, items.size()};
}

namespace Excel {

using RawText = std::string_view;

struct RawLine {
    // Empty for a cell that the line did not fill.
    RawText GetText(int column) const { return column >= 0 && column < std::ssize(mTexts) ? mTexts[column] : ""; }

    // The cells that it filled.
    std::span<const RawText> mTexts;
};

class RawTable final : private Parser {
public:
    // Each adds to the lines that are there, and keeps them when it fails.

    // The description at `uri`, then its files below `fileDir`. A bad or missing description is logged.
    bool LoadJson(std::string_view uri, std::string_view fileDir);
    // False when the file is missing.
    bool LoadText(std::string_view uri, std::string_view extension);
    // From a description and files that are loaded already.
    bool LoadConfig(std::string_view fileUri, const RawConfig& cfg, std::span<const std::shared_ptr<RawAsset>> files);
    // One file's contents. Without fields, its first line says how many there are.
    void LoadChars(std::string_view text);
    void LoadLines(std::string_view text, int titleLines, TextRule rule);

    std::span<const RawLine> Lines() const { return mLines; }
    int Count() const { return static_cast<int>(mLines.size()); }
    // Every line and cell is gone afterwards.
    void Dispose();

    FieldSet Fields;
    // Whether the first line of each file is a title, whatever it holds.
    bool IgnoreTitle = true;

private:
    void AppendText(std::string_view cell) override;
    void AppendLine() override;

    TinyNativeHeap mHeap;
    std::vector<RawLine> mLines;
    // The cells of the line that is being read.
    std::vector<RawText> mCells;
    // The title lines still to skip.
    int mTitleSize = 0;
};

}  // namespace Excel
}  // namespace veldrane::Orlin
