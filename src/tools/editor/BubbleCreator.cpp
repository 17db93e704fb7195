/*
 * Turns mouse and keyboard input into a level on the editor's board and turns that board into
 * level records. On an update, OnBoardUpdate finds the cell under the mouse and paints, erases or
 * shifts rows, then handles moving, zooming and the shape keys. Items live as widgets in three
 * layers of editCtrl: plain items, covers and creators, and TargetOf picks the layer from an
 * item's type. The list methods read the layers back into records, and Save writes a level into
 * the package. Most methods do nothing without editCtrl, but helpers such as TargetOf and RemoveAt
 * rely on their caller's check.
 */
#include "tools/editor/BubbleCreator.h"

#include "assets/prefabs/PrefabPoolExtensions.h"
#include "boardview/bubble/BubbleWidget.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/controls/EventCamera.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/board/CrossBoard.h"
#include "puzzle/level/BubbleGlobal.h"
#include "tools/editor/CrossBoardWidget.h"

namespace veldrane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

// The key held with a mouse button, tested in this order.
struct PatternKey {
    Key key;
    BubbleCreator::Pattern pattern;
};
constexpr PatternKey kPatternKeys[] = {
    {Key::Q, BubbleCreator::Pattern::Row},
    {Key::W, BubbleCreator::Pattern::Neighbours},
    {Key::E, BubbleCreator::Pattern::RisingDiagonal},
    {Key::R, BubbleCreator::Pattern::FallingDiagonal},
};

// With Left Control: the digit that picks a shape, and its size.
struct ShapeKey {
    Key key;
    BOARD_SHAPE shape;
    int size;
};
constexpr ShapeKey kShapeKeys[] = {
    {Key::Digit1, BOARD_SHAPE::HEXAGON, 4},   {Key::Digit2, BOARD_SHAPE::TRIANGLE, 3},
    {Key::Digit3, BOARD_SHAPE::STAR, 3},      {Key::Digit4, BOARD_SHAPE::CIRCLE, 4},
    {Key::Digit5, BOARD_SHAPE::DIAMOND, 3},   {Key::Digit6, BOARD_SHAPE::PARALLELOGRAM, 3},
    {Key::Digit7, BOARD_SHAPE::RECTANGLE, 4},
};

struct ShapeSize {
    BOARD_SHAPE shape;
    int size;
};
constexpr ShapeSize kMaxShapeSizes[] = {
    {BOARD_SHAPE::HEXAGON, 4}, {BOARD_SHAPE::TRIANGLE, 3},      {BOARD_SHAPE::STAR, 3},      {BOARD_SHAPE::CIRCLE, 4},
    {BOARD_SHAPE::DIAMOND, 3}, {BOARD_SHAPE::PARALLELOGRAM, 3}, {BOARD_SHAPE::RECTANGLE, 4},
};

// The row that the shapes are centred on.
constexpr int kCentreRow = 6;
constexpr int kCentreColumn = 5;

BubbleCreator::Pattern HeldPattern() {
    for (const auto& [key, pattern] : kPatternKeys) {
        if (Input::KeyHeld(key)) return pattern;
    }
    return BubbleCreator::Pattern::Cell;
}

Vec3 CellPosition(BlockPoint cell) { return BubblesFooter::coordinate.PuzzleToWorld(cell, false); }

// `count` cells of row `y` from column `first`.
void AddRun(std::vector<BlockPoint>& cells, int y, int first, int count) {
    for (int x = first; x < first + count; ++x) cells.push_back({x, y});
}

int Half(int value) { return value / 2; }

void AddHexagon(std::vector<BlockPoint>& cells, int n) {
    for (int y = kCentreRow - n; y <= kCentreRow + n; ++y) {
        // The centre row has 2n + 1 cells and the rows lose one for each step away. Size 4 spans
        // rows 2 to 10: row 6 has nine cells in columns 1 to 9, row 5 has eight in 1 to 8, and row
        // 2 has five in 3 to 7.
        const int k = 2 * n + 1 - std::abs(kCentreRow - y);
        AddRun(cells, y, kCentreColumn - Half(k), k);
    }
}

void AddTriangle(std::vector<BlockPoint>& cells, int n) {
    for (int y = kCentreRow - n; y <= 2 * n + 5; ++y) {
        const int i = y - (kCentreRow - n);
        // Works out to the same number as count below, so the run is centred by its own length.
        // Size 3 covers rows 3 to 11: row 4 has nine cells in columns 1 to 9, and row 11 has two,
        // in columns 4 and 5.
        const int a = 2 * n + 7 - y;
        const int first = kCentreColumn - Half(a);
        const int count = 3 * n - i + 1;
        // The widest row loses the cell at either end. For size 3 it would span columns 0 to 9 and
        // becomes 1 to 8.
        if (i == 0) {
            AddRun(cells, y, first + 1, count - 2);
        } else {
            AddRun(cells, y, first, count);
        }
    }
}

}  // namespace

// ---- Shapes ----

int BubbleCreator::GetMaxShapeSize(BOARD_SHAPE shape) {
    for (const auto& [candidate, size] : kMaxShapeSizes) {
        if (candidate == shape) return size;
    }
    return 0;
}

// Gives cells around a fixed centre without looking at the board's bounds, so the caller must drop
// those that fall outside. The two values that are not real shapes give an empty list.
std::vector<BlockPoint> BubbleCreator::ShapeCells(BOARD_SHAPE shape, int n) {
    std::vector<BlockPoint> cells;
    switch (shape) {
        case BOARD_SHAPE::HEXAGON: AddHexagon(cells, n); break;
        case BOARD_SHAPE::CIRCLE: {
            AddHexagon(cells, n);
            // The first and last cells of the top, middle and bottom rows go.
            for (const int row : {kCentreRow - n, kCentreRow, kCentreRow + n}) {
                // The ends are copies, so they stay valid while cells are erased. For size 4 the
                // middle row shrinks from columns 1 to 9 to columns 2 to 8, and row 2 from 3 to 7
                // to 4 to 6. The size must be at least 1, so that the three rows differ and none
                // is empty when it is searched.
                const auto [first, last] = std::ranges::minmax(
                    cells | std::views::filter([row](BlockPoint cell) { return cell.y == row; }), {}, &BlockPoint::x);
                std::erase_if(cells, [&](BlockPoint cell) { return cell == first || cell == last; });
            }
            break;
        }
        case BOARD_SHAPE::DIAMOND: {
            const int m = 2 * n;
            for (int y = kCentreRow - m; y <= kCentreRow + m; ++y) {
                // One cell in the outermost rows, growing to m + 1 in the centre. Size 3 gives m =
                // 6: rows 0 and 12 have just column 5, and row 6 has seven cells in columns 2 to
                // 8.
                const int k = m + 1 - std::abs(kCentreRow - y);
                AddRun(cells, y, kCentreColumn - Half(k), k);
            }
            break;
        }
        case BOARD_SHAPE::TRIANGLE: AddTriangle(cells, n); break;
        case BOARD_SHAPE::STAR: {
            AddTriangle(cells, n);
            // A second triangle, pointing up, laid over the first.
            const int top = kCentreRow + n;
            // 6 - 2n is always even, so setting the lowest bit adds one. Size 3 runs from row 9
            // down to row 1, where e is 2 and the run is columns 4 and 5.
            const int bottom = (kCentreRow - 2 * n) | 1;
            for (int y = top; y >= bottom; --y) {
                const int i = top - y;
                const int e = y + 2 * n - 5;
                const int first = kCentreColumn - Half(e);
                const int count = 3 * n - i + 1;
                for (int x = first; x < first + count; ++x) {
                    // Leaves out the two ends of the widest row, as the first triangle does.
                    if (i == 0 && (x == first || x == first + count - 1)) continue;
                    // The triangles overlap, and a cell must be listed once.
                    if (std::ranges::find(cells, BlockPoint{x, y}) == cells.end()) cells.push_back({x, y});
                }
            }
            break;
        }
        case BOARD_SHAPE::PARALLELOGRAM:
            for (int y = kCentreRow - n; y <= kCentreRow + n; ++y) {
                // Cut toward zero, as the rows above the centre shift one way and those below the other.
                int first = kCentreColumn - n + (kCentreRow - y) / 2;
                // Keeps the slant even across the centre, where the division gives the same result
                // on both sides. For size 3, rows 3 to 9 start at columns 3, 3, 2, 2, 1, 1, 0;
                // without this step rows 5, 6 and 7 would all start at 2.
                if (y > kCentreRow && y % 2 != 0) --first;
                AddRun(cells, y, first, 2 * n + 1);
            }
            break;
        case BOARD_SHAPE::RECTANGLE:
            for (int y = kCentreRow - n; y <= kCentreRow + n; ++y) {
                // Odd rows sit half a cell over, so one cell fewer keeps them within the even
                // rows' edges: for size 4, columns 1 to 8 against 1 to 9.
                AddRun(cells, y, kCentreColumn - n, y % 2 == 0 ? 2 * n + 1 : 2 * n);
            }
            break;
        case BOARD_SHAPE::CUSTOM:
        case BOARD_SHAPE::MAX_COUNT: break;
    }
    return cells;
}

bool BubbleCreator::IsOnBoard(BlockPoint cell) {
    // Odd rows are one cell shorter, so the last column exists on even rows alone.
    return cell.x >= 0 && cell.y >= 0 && cell.y < kRows && cell.x < (cell.y % 2 != 0 ? kColumns - 1 : kColumns);
}

// ---- The board ----

void BubbleCreator::Init() {
    // In the editor the odd rows are the shifted ones, and rows go up the screen.
    BubblesFooter::coordinate.mIsEven = false;
    if (editCtrl) editCtrl->Init();
    currentBubble = {};
    // The row edits refuse negative rows, so this value matches no cell they accept and the next
    // edit is not taken for a repeat.
    editPrevPoint = {-1, -1};
    ClearMarkers();
    LayOutMarkers();
}

void BubbleCreator::ClearMarkers() {
    for (const Ref<CrossBoardWidget>& marker : mCrossBoardWidgets) {
        if (marker) PrefabPoolExtensions::GreenRecycle(marker->GetGameObject());
    }
    mCrossBoardWidgets.clear();
}

void BubbleCreator::LayOutMarkers() {
    if (!editCtrl || !editCtrl->editorBoard) return;
    for (int y = 0; y < kRows; ++y) {
        // Stops at the first column off the board, which fits both row lengths.
        for (int x = 0; IsOnBoard({x, y}); ++x) {
            CrossBoardWidget* marker = CrossBoardWidget::Create(editCtrl->editorBoard.Get());
            if (!marker) return;
            GameObject& object = marker->GetGameObject();
            object.SetName("EmptyBoard");
            object.GetTransform().SetLocalPosition(CellPosition({x, y}));
            object.GetTransform().SetLocalScale(Vec3(BubblesFooter::zoom));
            marker->SetData();
            mCrossBoardWidgets.emplace_back(marker);
        }
    }
}

BubbleWidget* BubbleCreator::MakeWidget(const BubbleData::Bubble& record, int depth) {
    if (!editCtrl || !editCtrl->drawBoard) return nullptr;
    BubbleWidget* widget = BubbleWidget::Create(editCtrl->drawBoard.Get());
    if (!widget) return nullptr;
    GameObject& object = widget->GetGameObject();
    object.SetName("bubble");
    object.GetTransform().SetLocalPosition(CellPosition(record.Point()));
    object.GetTransform().SetLocalScale(Vec3(BubblesFooter::zoom));
    widget->SetData(record, BubbleState::Stay, depth);
    return widget;
}

BubbleCreator::Target BubbleCreator::TargetOf(int type) const {
    // Creators are tested first, so a type that satisfied both tests would go to the creator
    // layer.
    if (CrossBoard::IsCreatorType(type)) return {editCtrl->gridCreator, CrossBoard::kCreatorDepth};
    if (CrossBoard::IsCoverType(type)) return {editCtrl->gridCover, CrossBoard::kCoverDepth};
    return {editCtrl->grid, 0};
}

// Adds to what is on the board and does not clear it. A later record for the same cell and layer
// replaces the earlier one, whose widget is recycled first. A record outside the board throws, and
// the items placed before it stay.
void BubbleCreator::LoadLevel(const BubbleData::LEVEL& level) {
    if (!editCtrl) return;
    const auto place = [this](const BubbleData::Bubble& record, Target target) {
        if (!IsOnBoard(record.Point())) {
            throw ClientException(Format("the item at ({0}, {1}) lies outside the editor's board", record.x, record.y));
        }
        Ref<BubbleWidget>& slot = target.layer.At(record.Point());
        if (slot) PrefabPoolExtensions::GreenRecycle(slot->GetGameObject());
        slot = MakeWidget(record, target.depth);
    };
    for (const BubbleData::Bubble& record : level.bubbles) place(record, {editCtrl->grid, 0});
    for (const BubbleData::Bubble& record : level.covers) place(record, {editCtrl->gridCover, CrossBoard::kCoverDepth});
    // The layer follows the record's type here, whereas the two lists above have a fixed layer.
    for (const BubbleData::Bubble& record : level.creators) place(record, TargetOf(record.t));
}

void BubbleCreator::LayOutAgain() {
    if (!editCtrl) return;
    // Every item, an orphan cover or spawner included.
    const auto records = [](const BubbleLayer& layer) {
        std::vector<BubbleData::Bubble> found;
        for (int y = 0; y < kRows; ++y) {
            for (int x = 0; x < kColumns; ++x) {
                if (const Ref<BubbleWidget> item = layer.Peek(x, y)) found.push_back(item->mBubbleInfo);
            }
        }
        return found;
    };
    // The records are copied out before Init runs, and so is the brush, because Init resets it.
    BubbleData::LEVEL items;
    items.bubbles = records(editCtrl->grid);
    items.covers = records(editCtrl->gridCover);
    items.creators = records(editCtrl->gridCreator);
    const BubbleData::Bubble brush = currentBubble;
    Init();
    LoadLevel(items);
    currentBubble = brush;
}

void BubbleCreator::OnMakeBoard(BOARD_SHAPE shape, int size) {
    if (!editCtrl) return;
    editCtrl->Init();
    for (const BlockPoint cell : ShapeCells(shape, size)) {
        // The bounds test comes first, so the layer is asked about cells on the board alone.
        if (!IsOnBoard(cell) || editCtrl->grid.At(cell)) continue;
        editCtrl->grid.At(cell) = MakeWidget({cell.x, cell.y, ColorCode::kRandom, BubbleType::Normal}, 0);
    }
}

// ---- Input ----

void BubbleCreator::SetViewCamera() {
    if (const EventCamera* camera = K2UI2DParent::WdgtCamera.Get()) viewCamera = camera->GetCamera();
}

std::optional<BlockPoint> BubbleCreator::CellUnderMouse() const {
    if (!viewCamera || !editCtrl || !editCtrl->TopSticker || !editCtrl->drawBoard) return std::nullopt;
    // Nothing on the board takes touches: what lies under the mouse, a dialog or a button, takes the click.
    if (EventCamera::HoveredObject()) return std::nullopt;
    const Vec2 mouse = Input::MousePosition();
    const Vec3 world = viewCamera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    const Vec3 inSticker = editCtrl->TopSticker->GetTransform().InverseTransformPoint(world);
    // The drawing area is tested in the sticker's space, while the cell is worked out below in the
    // space of drawBoard. The result may still be off the board, so the callers check it.
    if (!editCtrl->mDrawArea.Contains(static_cast<int>(inSticker.x), static_cast<int>(inSticker.y))) {
        return std::nullopt;
    }
    const Vec3 onBoard = editCtrl->drawBoard->GetTransform().InverseTransformPoint(world);
    return BubblesFooter::coordinate.WorldToPuzzle(onBoard, false);
}

void BubbleCreator::OnBoardUpdate() {
    if (!editCtrl) return;
    // The scene's event camera may come to life after the editor.
    if (!viewCamera) SetViewCamera();
    const std::optional<BlockPoint> cell = CellUnderMouse();
    const bool withX = Input::KeyHeld(Key::X);
    if (Input::MouseHeld(kLeftButton)) {
        if (withX) {
            // Runs on each update while the button is held. InsertTwoRows remembers the cell and
            // ignores it until the mouse reaches another one or the memory is reset.
            if (cell) InsertTwoRows(*cell);
        } else {
            if (cell) Paint(*cell, HeldPattern());
            // Forgets the last row edit, so that the same cell can take one again afterwards.
            editPrevPoint = {-1, -1};
        }
    } else if (Input::MouseHeld(kRightButton)) {
        if (withX) {
            if (cell) DeleteTwoRows(*cell);
        } else {
            if (cell) Erase(*cell, HeldPattern());
            editPrevPoint = {-1, -1};
        }
    } else {
        editPrevPoint = {-1, -1};
    }

    Transform& board = editCtrl->GetTransform();
    if (Input::KeyHeld(Key::Down) || Input::KeyHeld(Key::Up)) {
        // Down wins when both keys are held. Moving also ends the update, so zooming and the shape
        // keys wait.
        const float step = Input::KeyHeld(Key::Down) ? -kMoveStep : kMoveStep;
        board.SetLocalPosition(board.LocalPosition() + Vec3(0, step, 0));
        return;
    }
    // Kept in float: five steps down from 1 end just below the lower bound, and stop there.
    const float scale = board.LocalScale().x;
    if (Input::KeyHeld(Key::Left)) {
        // At the lower bound Left does nothing, and the update goes on to the shape keys.
        if (scale > kMinZoom) {
            board.SetLocalScale(board.LocalScale() - Vec3(kZoomStep));
            return;
        }
    } else if (Input::KeyHeld(Key::Right) && scale < kMaxZoom) {
        board.SetLocalScale(board.LocalScale() + Vec3(kZoomStep));
    }

    if (!Input::KeyHeld(Key::LeftControl)) return;
    for (const auto& [key, shape, size] : kShapeKeys) {
        // Reacts to the press and not to the holding, so a held digit does not rebuild the board
        // on every update.
        if (Input::KeyDown(key)) return OnMakeBoard(shape, size);
    }
}

bool BubbleCreator::MayPaint(BlockPoint cell) const {
    const int type = currentBubble.t;
    const bool isCreator = CrossBoard::IsCreatorType(type);
    const bool isCover = CrossBoard::IsCoverType(type);
    // Plain items may go anywhere. Covers and creators need an item beneath them in the plain
    // layer, and some kinds of item refuse both.
    if (!isCreator && !isCover) return true;

    const BubbleWidget* under = editCtrl->grid.Peek(cell.x, cell.y).Get();
    if (!under) return false;
    const BubbleData::Bubble& item = under->mBubbleInfo;
    if (CrossBoard::IsLargeGridBalloon(item) || CrossBoard::IsWingBalloon(item) || CrossBoard::IsBossAIBubble(item)) {
        return false;
    }
    // From here on the brush is a cover. Ghost types take none, and Leaves go over a Normal item
    // alone.
    if (isCreator) return true;
    if (CrossBoard::IsGhostType(item)) return false;
    return type != BubbleType::Leaves || item.t == BubbleType::Normal;
}

std::vector<BlockPoint> BubbleCreator::PatternCells(BlockPoint cell, Pattern pattern) const {
    // A diagonal neighbour's column depends on whether the row is shifted. From (4, 3) the rising
    // diagonal takes (5, 2) and (4, 4); from (4, 4) it takes (4, 3) and (3, 5).
    const int shift = cell.y % 2;
    switch (pattern) {
        case Pattern::Cell: return {cell};
        case Pattern::Row: {
            std::vector<BlockPoint> cells;
            // On an odd row this includes one column too many, which Paint and Erase filter out.
            AddRun(cells, cell.y, 0, kColumns);
            return cells;
        }
        case Pattern::Neighbours: {
            PointList neighbours;
            BubblesFooter::GetNeighborPoints(cell, neighbours);
            return {neighbours.begin(), neighbours.end()};
        }
        case Pattern::RisingDiagonal: return {cell, {cell.x + shift, cell.y - 1}, {cell.x - 1 + shift, cell.y + 1}};
        case Pattern::FallingDiagonal: return {cell, {cell.x - 1 + shift, cell.y - 1}, {cell.x + shift, cell.y + 1}};
    }
    return {};
}

void BubbleCreator::Paint(BlockPoint cell, Pattern pattern) {
    // MayPaint is asked about the cell under the mouse. The other cells of a pattern must be on
    // the board and empty in the target layer.
    if (!editCtrl || !IsOnBoard(cell) || !MayPaint(cell)) return;
    const Target target = TargetOf(currentBubble.t);
    // A single cell goes ahead even when it is taken, since SetBubble may then mix colours. The
    // patterns below fill empty cells and leave the rest as they are.
    if (pattern == Pattern::Cell) return SetBubble(cell, target);
    for (const BlockPoint point : PatternCells(cell, pattern)) {
        if (IsOnBoard(point) && !target.layer.At(point)) SetBubble(point, target);
    }
}

void BubbleCreator::SetBubble(BlockPoint cell, Target target) {
    BubbleData::Bubble record{cell.x, cell.y, currentBubble.c, currentBubble.t};
    Ref<BubbleWidget>& slot = target.layer.At(cell);
    // An empty slot gets a new widget. A taken slot is left alone unless the brush is Normal.
    if (currentBubble.t != BubbleType::Normal || !slot) {
        if (!slot) slot = MakeWidget(record, target.depth);
        return;
    }

    // A plain brush on a plain bubble adds a second colour; the larger colour becomes the first one.
    BubbleWidget& item = *slot;
    if (item.mBubbleInfo.t != BubbleType::Normal) return;
    const int have = item.mBubbleInfo.c;
    const int brush = currentBubble.c;
    // A random brush, an item that has two colours already and an equal colour change nothing.
    // This also keeps a held button from mixing again on the next update.
    if (brush == ColorCode::kRandom || have >= 10 || brush == have) return;
    // The larger colour, plus one, becomes the tens and the smaller the units, so the order of
    // painting does not matter: 2 over 5 and 5 over 2 both give 10 * 6 + 2 = 62. A brush above 8
    // that is also the larger one skips both branches and replaces the colour.
    if (brush < have) {
        record.c = 10 * (have + 1) + brush;
    } else if (brush <= 8) {
        record.c = 10 * (brush + 1) + have;
    }
    item.SetData(record, BubbleState::Stay, target.depth);
}

void BubbleCreator::Erase(BlockPoint cell, Pattern pattern) {
    if (!editCtrl) return;
    // The brush decides which layer is erased: with a cover selected, the covers go and the items
    // below them stay.
    const Target target = TargetOf(currentBubble.t);
    for (const BlockPoint point : PatternCells(cell, pattern)) {
        if (!IsOnBoard(point)) continue;
        Ref<BubbleWidget>& slot = target.layer.At(point);
        if (!slot) continue;
        PrefabPoolExtensions::GreenRecycle(slot->GetGameObject());
        slot = nullptr;
    }
}

void BubbleCreator::RemoveAt(BlockPoint cell) {
    for (BubbleLayer* layer : {&editCtrl->gridCreator, &editCtrl->gridCover, &editCtrl->grid}) {
        Ref<BubbleWidget>& slot = layer->At(cell);
        if (slot) PrefabPoolExtensions::GreenRecycle(slot->GetGameObject());
        slot = nullptr;
    }
}

// The items move as they are; the brush stays what the designer chose.
void BubbleCreator::CopyCell(BlockPoint from, BlockPoint to) {
    const std::array layers{Target{editCtrl->gridCreator, CrossBoard::kCreatorDepth},
                            Target{editCtrl->gridCover, CrossBoard::kCoverDepth}, Target{editCtrl->grid, 0}};
    for (const Target& target : layers) {
        const BubbleWidget* item = target.layer.Peek(from.x, from.y).Get();
        // A layer that already has an item at the destination keeps it. The source is left in
        // place, and the row loops clear it when they reach it.
        if (!item || target.layer.At(to)) continue;
        target.layer.At(to) = MakeWidget({to.x, to.y, item->mBubbleInfo.c, item->mBubbleInfo.t}, target.depth);
    }
}

void BubbleCreator::InsertTwoRows(BlockPoint cell) {
    if (!editCtrl || cell == editPrevPoint || cell.y < 0 || cell.y >= kRows) return;
    editPrevPoint = cell;
    // Works from the last row down, so a source row is read before it is cleared. Inserting at row
    // 4 moves row 5 to 7 and row 4 to 6, then leaves 5 and 4 empty. What stood in the last two
    // rows is lost. A shift of two keeps odd rows on odd rows, so each item has a cell in its own
    // column.
    for (int row = kRows - 1; row >= cell.y; --row) {
        for (int x = 0; x < kColumns; ++x) {
            if (!IsOnBoard({x, row})) continue;
            RemoveAt({x, row});
            if (row >= cell.y + 2) CopyCell({x, row - 2}, {x, row});
        }
    }
}

void BubbleCreator::DeleteTwoRows(BlockPoint cell) {
    if (!editCtrl || cell == editPrevPoint || cell.y < 0 || cell.y >= kRows) return;
    editPrevPoint = cell;
    // Works upward, the reverse of inserting, for the same reason: deleting at row 4 moves row 6
    // to 4 and row 7 to 5 before those are cleared in turn. The last two rows end up empty.
    for (int row = cell.y; row < kRows; ++row) {
        for (int x = 0; x < kColumns; ++x) {
            if (!IsOnBoard({x, row})) continue;
            RemoveAt({x, row});
            if (row + 2 < kRows) CopyCell({x, row + 2}, {x, row});
        }
    }
}

// ---- Item lists ----

std::vector<BubbleData::Bubble> BubbleCreator::GetBubbles() const {
    std::vector<BubbleData::Bubble> records;
    if (!editCtrl) return records;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            if (const Ref<BubbleWidget> item = editCtrl->grid.Peek(x, y)) records.push_back(item->mBubbleInfo);
        }
    }
    return records;
}

std::vector<BubbleData::Bubble> BubbleCreator::GetColorMakeBubbles(std::span<const int> colors) const {
    std::vector<BubbleData::Bubble> records = GetBubbles();
    for (BubbleData::Bubble& record : records) {
        // Works on copies of the records, so the board keeps its random bubbles. Each one draws
        // its colour separately, and an empty colour list is an error just when there is a random
        // bubble to fill.
        if (record.t != BubbleType::Normal || record.c != ColorCode::kRandom) continue;
        if (colors.empty()) throw ClientException("the level has no colours for its random bubbles");
        record.c = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    }
    return records;
}

std::vector<BubbleData::Bubble> BubbleCreator::RecordsOver(const BubbleLayer& layer) const {
    std::vector<BubbleData::Bubble> records;
    if (!editCtrl) return records;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const Ref<BubbleWidget> item = layer.Peek(x, y);
            // A cover or creator with no plain item in its cell is left out, so the result can be
            // shorter than the layer's contents.
            if (item && editCtrl->grid.Peek(x, y)) records.push_back(item->mBubbleInfo);
        }
    }
    return records;
}

std::vector<BubbleData::Bubble> BubbleCreator::GetCovers() const {
    // Tested here too, because naming the layer already goes through editCtrl.
    return editCtrl ? RecordsOver(editCtrl->gridCover) : std::vector<BubbleData::Bubble>{};
}

std::vector<BubbleData::Bubble> BubbleCreator::GetCreators() const {
    return editCtrl ? RecordsOver(editCtrl->gridCreator) : std::vector<BubbleData::Bubble>{};
}

// ---- The package and the clipboard ----

std::string BubbleCreator::PackageFilePath() {
    return BubbleGlobal::m_dir_package + BubbleGlobal::mPackageName + "_package.json";
}

void BubbleCreator::Save(BubbleData::LEVEL level, int index, bool replace) {
    std::vector<BubbleData::LEVEL> levels = BubbleGlobal::GetLevels();
    const auto count = static_cast<int>(levels.size());
    // With three levels, replacing accepts 0 to 2. Otherwise -1 and 3 append, and 0 to 2 insert
    // before that level. Other indexes throw before anything is written, and the message counts
    // levels from one.
    if (replace) {
        if (index < 0 || index >= count) throw ClientException(Format("the package has no level {0}", index + 1));
        levels[static_cast<size_t>(index)] = std::move(level);
    } else if (index == -1 || index == count) {
        levels.push_back(std::move(level));
    } else {
        if (index < 0 || index > count) throw ClientException(Format("the package has no level {0}", index + 1));
        levels.insert(levels.begin() + index, std::move(level));
    }
    // An insertion shifts the levels after it, so the numbers are set again from the positions,
    // starting at 0.
    for (size_t i = 0; i < levels.size(); ++i) levels[i].num = static_cast<int>(i);

    // The file first: when it cannot be written, neither it nor the loaded package changes.
    Files::MakeFolder(BubbleGlobal::m_dir_package);
    Files::Replace(PackageFilePath(), std::string(kByteOrderMark) + BubbleData::Json::Serialize(levels));
    BubbleGlobal::SetLevels(std::move(levels));
}

void BubbleCreator::CopyToJsonInfo(const BubbleData::LEVEL& level) {
    // Stored as a list of one level, the form that ReadFromJsonInfo expects.
    JsonLevelInfo = BubbleData::Json::Serialize({level});
}

std::optional<BubbleData::LEVEL> BubbleCreator::ReadFromJsonInfo() {
    if (JsonLevelInfo.empty()) return std::nullopt;
    std::vector<BubbleData::LEVEL> levels = BubbleData::Json::Deserialize(JsonLevelInfo);
    // An empty list counts as nothing copied. Of a longer one, the first level is taken.
    if (levels.empty()) return std::nullopt;
    return std::move(levels.front());
}

}  // namespace veldrane
