// The board logic of the level editor: the mouse paints and erases bubbles, covers and spawners on the grid, keys add
// patterns, move rows and lay out shapes, and the board becomes the item lists of a level record. Levels are saved
// into the loaded package and its file, and one at a time is held on a clipboard. Owned by the editor scene.
#pragma once

#include "platform/core/Ref.h"
#include "puzzle/board/BlockPoint.h"
#include "puzzle/level/BubbleData.h"

#include <optional>
#include <span>
#include <vector>

namespace veldrane {

class BubbleLayer;
class BubbleWidget;
class Camera;
class CrossBoard;
class CrossBoardWidget;

enum class BOARD_SHAPE : uint8_t {
    CUSTOM,
    HEXAGON,
    TRIANGLE,
    STAR,
    CIRCLE,
    DIAMOND,
    PARALLELOGRAM,
    RECTANGLE,
    MAX_COUNT
};

class BubbleCreator {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 100;
    // View steps of the arrow keys: units in the board's parent, and scale.
    static constexpr float kMoveStep = 5;
    static constexpr float kZoomStep = 0.1f;
    static constexpr float kMinZoom = 0.5f;
    static constexpr float kMaxZoom = 1;

    // Which cells a paint or erase reaches, by the key held with the mouse button.
    enum class Pattern { Cell, Row, Neighbours, RisingDiagonal, FallingDiagonal };

    static int GetMinShapeSize() { return 2; }
    static int GetMaxShapeSize(BOARD_SHAPE shape);
    // The cells of a shape, row by row; those off the board are left in, to be skipped.
    static std::vector<BlockPoint> ShapeCells(BOARD_SHAPE shape, int size);
    static bool IsOnBoard(BlockPoint cell);

    // ---- The board ----

    // Clears the layers, makes the brush a plain red bubble, and lays the cell markers out anew.
    void Init();
    void LoadLevel(const BubbleData::LEVEL& level);
    // Clears the layers and fills the shape's cells with random plain bubbles.
    void OnMakeBoard(BOARD_SHAPE shape, int size);
    // Lays the markers and every item out again at the cell size of now, keeping the items and the brush: for a board
    // that was filled before it was fitted to the screen.
    void LayOutAgain();

    // ---- Input ----

    void SetViewCamera();
    // Mouse, arrows and shape keys, once a frame while editing.
    void OnBoardUpdate();
    // The cell under the mouse; none outside the board's draw area.
    std::optional<BlockPoint> CellUnderMouse() const;

    // What the mouse buttons do: refused paints and cells off the board change nothing.
    void Paint(BlockPoint cell, Pattern pattern);
    void Erase(BlockPoint cell, Pattern pattern);
    // Rows from `cell.y` on move two down, or two up; rows pushed past the last are lost.
    void InsertTwoRows(BlockPoint cell);
    void DeleteTwoRows(BlockPoint cell);

    // ---- The level's item lists, row by row from the top ----

    std::vector<BubbleData::Bubble> GetBubbles() const;
    // The same, with each random plain bubble given a colour drawn from the list.
    std::vector<BubbleData::Bubble> GetColorMakeBubbles(std::span<const int> colors) const;
    // Only those over a bubble: an orphan is dropped.
    std::vector<BubbleData::Bubble> GetCovers() const;
    std::vector<BubbleData::Bubble> GetCreators() const;

    // ---- The package and the clipboard ----

    // Replaces the level at the index, or inserts it there (-1: at the end), numbers the levels and writes the
    // package's file. Throws, naming the file, when it cannot be written; the old file is then left whole.
    static void Save(BubbleData::LEVEL level, int index, bool replace);
    static void CopyToJsonInfo(const BubbleData::LEVEL& level);
    // A fresh record on each call; none while the clipboard is empty.
    static std::optional<BubbleData::LEVEL> ReadFromJsonInfo();
    // Where the package is written, relative to the working folder.
    static std::string PackageFilePath();

    Ref<CrossBoard> editCtrl;
    // Only `c` and `t` are painted.
    BubbleData::Bubble currentBubble;
    Ref<Camera> viewCamera;
    BlockPoint editPrevPoint{-1, -1};
    std::vector<Ref<CrossBoardWidget>> mCrossBoardWidgets;

    // The JSON text of a one-level list; empty at start. It lasts for the run and is shared by every editor scene.
    static inline std::string JsonLevelInfo;

private:
    struct Target {
        BubbleLayer& layer;
        int depth;
    };
    // The brush decides the layer.
    Target TargetOf(int type) const;
    bool MayPaint(BlockPoint cell) const;
    std::vector<BlockPoint> PatternCells(BlockPoint cell, Pattern pattern) const;
    // Paints one cell of the layer with the brush.
    void SetBubble(BlockPoint cell, Target target);
    BubbleWidget* MakeWidget(const BubbleData::Bubble& record, int depth);
    void RemoveAt(BlockPoint cell);
    // Copies what stands at `from` into `to`, layer by layer, through the brush.
    void CopyCell(BlockPoint from, BlockPoint to);
    void LayOutMarkers();
    void ClearMarkers();
    std::vector<BubbleData::Bubble> RecordsOver(const BubbleLayer& layer) const;
};

}  // namespace veldrane
