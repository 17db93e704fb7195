// Reading the board: cells, lists of bubbles, counts and colours.
#include "boardview/bubble/BubbleWidget.h"
#include "puzzle/board/CrossBoard.h"

namespace veldrane {
namespace {

// Kept free for the HUD at the top of the drawing area.
constexpr int kTopBand = 82;

template <class Test>
void AddIf(BubbleList& list, std::span<const Ref<BubbleWidget>> cells, Test test) {
    for (const Ref<BubbleWidget>& cell : cells) {
        if (BubbleWidget* bubble = cell.Get(); bubble && test(*bubble)) list.Add(bubble);
    }
}

auto OfType(int type) {
    return [type](const BubbleWidget& bubble) { return bubble.mBubbleInfo.t == type; };
}

bool Any(const BubbleWidget&) { return true; }

bool IsSettledColor(const BubbleWidget& bubble) {
    return BubbleKinds::IsColorType(bubble.mBubbleInfo.t) && CrossBoard::IsSettled(bubble);
}

// A rope counts as open: what hangs in it can still be passed over or replaced as if it had no
// cover.
bool IsOpenCover(const BubbleWidget* cover) { return !cover || CrossBoard::IsCoverFixedType(*cover); }

// True only when the colour was new, which AddEdgeColor uses to decide whether to go on looking.
bool AddOnce(ColorList& list, int color) {
    if (list.Contains(color)) return false;
    list.Add(color);
    return true;
}

// An edge bubble adds at most one colour: of two, the one that the earliest gathered bubble carries.
void AddEdgeColor(ColorList& list, int code, const BubbleList& gathered) {
    for (const Ref<BubbleWidget>& other : gathered) {
        if (!BubbleKinds::IsColorType(other->mBubbleInfo.t)) continue;
        const auto add = [&](int color) {
            return ColorCode::Carries(other->mBubbleInfo.c, color) && AddOnce(list, color);
        };
        // Code 23 has ring 1 and main 3. The ring is tried first against each gathered bubble. A
        // colour that is already listed makes add fail, so the search goes on and may end with the
        // other colour.
        if ((ColorCode::IsTwoColor(code) && add(ColorCode::Ring(code))) || add(ColorCode::Main(code))) return;
    }
}

}  // namespace

// Every other state, Cloud included, counts as unsettled: shots pass through such a bubble, and
// its cell is open to the aim points.
bool CrossBoard::IsSettled(const BubbleWidget& bubble) {
    return bubble.mBubbleState == BubbleState::Stay || bubble.mBubbleState == BubbleState::Fly;
}

bool CrossBoard::IsCoverFixedType(const BubbleWidget& cover) { return cover.mBubbleInfo.t == BubbleType::Rope; }

bool CrossBoard::IsOvergoType(const BubbleWidget* cover, const BubbleWidget& bubble) {
    using namespace BubbleType;
    return IsOneOf<GoldCoin, JuiceCupItem, Waterballoon>(bubble.mBubbleInfo.t) && IsOpenCover(cover);
}

bool CrossBoard::IsReplaceableType(const BubbleWidget* cover, const BubbleWidget& bubble) {
    using namespace BubbleType;
    return IsOneOf<Cloud, GhostDisable, BalloonBomb, BalloonRocket, BalloonRainbow>(bubble.mBubbleInfo.t) &&
           IsOpenCover(cover);
}

bool CrossBoard::IsTreeGrabType(const BubbleWidget& bubble) { return static_cast<bool>(bubble.mBossAIObj); }

// A point off the board reads like an empty cell, so callers may pass neighbour points without
// checking them.
BubbleWidget* CrossBoard::Read(const BubbleLayer& layer, BlockPoint point) const {
    return IsValidPoint(point) ? layer.Peek(point.x, point.y).Get() : nullptr;
}

// Compares identity at the cell that the bubble itself records. A bubble whose place has been
// taken by another, or emptied, is no longer held.
bool CrossBoard::Holds(const BubbleWidget& bubble) const {
    return grid.Peek(bubble.mBubbleInfo.x, bubble.mBubbleInfo.y) == &bubble;
}

// A placeholder leads to the bubble at its mBoxingPoint, which may be null when that cell is
// empty. Any other bubble owns itself.
BubbleWidget* CrossBoard::GetOwner(BubbleWidget& bubble) const {
    return IsBoxingBubble(bubble.mBubbleInfo.t) ? Get(bubble.mBoxingPoint) : &bubble;
}

void CrossBoard::GetNeighborBubbles(BubbleList& list, BlockPoint point) const {
    if (!IsValidPoint(point)) return;
    PointList points;
    BubblesFooter::GetNeighborPoints(point, points);
    for (const BlockPoint neighbor : points) {
        if (BubbleWidget* bubble = Get(neighbor)) list.Add(bubble);
    }
}

void CrossBoard::GetNeighborBubblesByState(BubbleList& list, BlockPoint point) const {
    PointList points;
    BubblesFooter::GetNeighborPoints(point, points);
    for (const BlockPoint neighbor : points) {
        BubbleWidget* bubble = Get(neighbor);
        if (bubble && IsSettled(*bubble) && !bubble->GetIsBossAIBoxing()) list.Add(bubble);
    }
}

// Gives the first empty row at or after both `from` and mBoardLastCols, to be used as an exclusive
// end. With mBoardLastCols at 12 and rows 12 and 13 filled it is 14. The loop relies on rows past
// the content reporting empty.
int CrossBoard::ScanEnd(const BubbleLayer& layer, int from) const {
    int end = std::max(from, mBoardLastCols);
    while (!layer.IsRowEmpty(end)) ++end;
    return end;
}

// On screen, the first row is counted back from the lowest filled one: with GetHighY 30, 12 rows
// in view and an offset of 2 it is 16. GetHighY reads the bubble grid even when another layer is
// scanned. Off screen the offset has no effect.
CrossBoard::Cells CrossBoard::ScanWindow(const BubbleLayer& layer, int offset, bool isInScreen) const {
    return Scan(layer, isInScreen ? std::max(GetHighY() - offset - GetGridAreaY(), 0) : 0);
}

// The largest row index that holds a bubble. Row 0 is also the answer for an empty board, so 0
// does not prove that anything is there.
int CrossBoard::GetHighY() const {
    int y = ScanEnd(grid, 0);
    while (y > 0 && grid.IsRowEmpty(y)) --y;
    return y;
}

int CrossBoard::GetGridAreaY() const {
    // Rounded up, so that a row that is only partly in view counts: 610 units at 50 a row are 13
    // rows.
    return CeilToInt(static_cast<float>(mDrawArea.YMax() - mDrawFirstY) / BubblesFooter::coordinate.SizeY());
}

int CrossBoard::GetBoardAreaY() const {
    const int top = std::max(0, mDrawArea.YMax() - kTopBand);
    return CeilToInt(static_cast<float>(top - mDrawFirstY) / BubblesFooter::coordinate.SizeY());
}

void CrossBoard::GetRemainBubbles(BubbleList& list, int offset, bool isInScreen) const {
    AddIf(list, ScanWindow(grid, offset, isInScreen), Any);
}

void CrossBoard::GetBubbles(BubbleList& list, int type, bool isInScreen) const {
    AddIf(list, ScanWindow(grid, 0, isInScreen), OfType(type));
}

void CrossBoard::GetCovers(BubbleList& list, int coverType, bool isInScreen) const {
    AddIf(list, ScanWindow(gridCover, 0, isInScreen), OfType(coverType));
}

void CrossBoard::GetCreators(BubbleList& list, int creatorType) const {
    AddIf(list, Scan(gridCreator), OfType(creatorType));
}

void CrossBoard::GetRemainCoverableBubbles(BubbleList& list, int offset, bool isInScreen) const {
    AddIf(list, ScanWindow(grid, offset, isInScreen), [this](const BubbleWidget& bubble) {
        // Any cover rules a bubble out here, a rope too, unlike in IsOpenCover.
        return IsCoverableColorType(bubble.mBubbleInfo.t) && !GetCover(bubble.GetIsPoint());
    });
}

void CrossBoard::GetRemainNormalBubbles(BubbleList& list, int offset, int excludeColor, bool isInScreen) const {
    AddIf(list, ScanWindow(grid, offset, isInScreen), [excludeColor](const BubbleWidget& bubble) {
        // The whole code is compared, so excluding colour 3 does not exclude a bubble with code
        // 23.
        return bubble.GetIsNormal() && bubble.mBubbleInfo.c != excludeColor;
    });
}

void CrossBoard::GetRemainReplacementBubbles(BubbleList& list, int offset, bool isInScreen) const {
    AddIf(list, ScanWindow(grid, offset, isInScreen), [this](const BubbleWidget& bubble) {
        using namespace BubbleType;
        return IsOneOf<Normal, Copy, Spike, Morph, Fusion, SpikeEnable, SpikeDisable>(bubble.mBubbleInfo.t) &&
               !GetCover(bubble.GetIsPoint()) && !IsTreeGrabType(bubble);
    });
}

void CrossBoard::GetAllDropBubbles(BubbleList& list) {
    // Marks the end of what the caller had already gathered. Only bubbles added here are set to
    // Drop.
    const int first = list.Count();
    AddIf(list, Scan(grid), Any);
    for (int i = first; i < list.Count(); ++i) list[i]->mBubbleState = BubbleState::Drop;
}

void CrossBoard::GetCloudBubbles(BubbleList& list) const {
    // The state is tested because a bubble in mCloudBubbles may have moved on to another one.
    AddIf(list, mCloudBubbles, [](const BubbleWidget& cloud) { return cloud.mBubbleState == BubbleState::Cloud; });
}

void CrossBoard::GetUnLinkCloud(BubbleList& list) const {
    AddIf(list, mCloudBubbles, [this](const BubbleWidget& cloud) {
        BubbleList neighbors;
        GetNeighborBubbles(neighbors, cloud.GetIsPoint());
        // Also true for a cloud without neighbours. Neighbours that are there but not settled do
        // not hold it.
        return std::ranges::none_of(neighbors, [](const Ref<BubbleWidget>& neighbor) { return IsSettled(*neighbor); });
    });
}

int CrossBoard::GetRemainCount() const {
    return static_cast<int>(
        std::ranges::count_if(Scan(grid), [](const Ref<BubbleWidget>& cell) { return static_cast<bool>(cell); }));
}

int CrossBoard::GetRemainColorBubbleCount() const {
    return static_cast<int>(
        std::ranges::count_if(Scan(grid), [](const Ref<BubbleWidget>& cell) { return cell && IsSettledColor(*cell); }));
}

// Tries the cell of the last find before scanning the grid. The hint is shared by all callers,
// whatever their test, and may be stale: the bubble there is tested anew, so a wrong hint costs
// just the full scan.
bool CrossBoard::AnyBubble(bool (*test)(const BubbleWidget&)) const {
    const auto passes = [test](const Ref<BubbleWidget>& cell) { return cell && test(*cell); };
    if (mLastFound.y < mBoardLastCols && passes(grid.Peek(mLastFound.x, mLastFound.y))) return true;
    const Cells cells = Scan(grid);
    const auto found = std::ranges::find_if(cells, passes);
    if (found == cells.end()) return false;
    mLastFound = (*found)->GetIsPoint();
    return true;
}

bool CrossBoard::IsRemainColorBubble() const { return AnyBubble(IsSettledColor); }

bool CrossBoard::IsRemainGateKeeper() const {
    return AnyBubble([](const BubbleWidget& bubble) { return IsGateKeeperType(bubble.mBubbleInfo.t); });
}

void CrossBoard::AddColors(ColorList& list, Cells cells) const {
    for (const Ref<BubbleWidget>& cell : cells) {
        if (!cell || !IsColorType(cell->mBubbleInfo.t)) continue;
        const BubbleWidget* cover = GetCover(cell->GetIsPoint());
        // An unsettled bubble still counts while its cover is a wing balloon.
        if (!IsSettled(*cell) && !(cover && IsWingBalloon(cover->mBubbleInfo))) continue;
        const int code = cell->mBubbleInfo.c;
        AddOnce(list, ColorCode::Main(code));
        if (ColorCode::IsTwoColor(code)) AddOnce(list, ColorCode::Ring(code));
    }
}

void CrossBoard::GetRemainColor(ColorList& list, int lineCount) const {
    const int first = std::max(GetHighY() - lineCount, 0);
    AddColors(list, Scan(grid, first));
    // Falls back on the rows above when the lowest ones gave no colour. With GetHighY 20 and a
    // lineCount of 8 the first pass starts at row 12. The whole list is counted, so colours that
    // the caller brought along prevent the fallback.
    if (list.Count() == 0) AddColors(list, grid.Rows(0, first));
}

// Floods the empty cells of the rows `first` to `last` from the middle of the last, and lists the bubbles they touch.
void CrossBoard::GatherOpenEdge(BubbleList& gathered, int first, int last) const {
    // Both the queue and the record of visited cells: it grows while the loop walks it by index,
    // and Contains keeps a cell from being taken twice. The start cell goes in without a test for
    // a bubble.
    PointList open;
    open.Add({BubblesFooter::coordinate.mWidth / 2, last});
    for (int i = 0; i < open.Count(); ++i) {
        PointList points;
        BubblesFooter::GetNeighborPoints(open[i], points);
        for (const BlockPoint point : points) {
            if (point.y < first || point.y > last || Get(point) || open.Contains(point)) continue;
            open.Add(point);
            // The touched bubbles may lie just outside the rows of the flood, so GetEdgeColors
            // checks the row again.
            BubbleList touched;
            GetNeighborBubbles(touched, point);
            for (const Ref<BubbleWidget>& bubble : touched) {
                if (!gathered.Contains(bubble)) gathered.Add(bubble);
            }
        }
    }
}

void CrossBoard::GetEdgeColors(ColorList& list, int lineCount) const {
    const int last = GetHighY();
    const int first = std::max(last - lineCount, 0);
    BubbleList gathered;
    // Gathered in full before any colour is chosen, because AddEdgeColor compares each bubble with
    // the whole list. The list includes the bubble itself, so a single colour always finds a
    // match.
    GatherOpenEdge(gathered, first, last);
    for (const Ref<BubbleWidget>& bubble : gathered) {
        const BubbleData::Bubble& info = bubble->mBubbleInfo;
        if (info.y >= first && info.y <= last && IsColorType(info.t)) AddEdgeColor(list, info.c, gathered);
    }
}

void CrossBoard::GetEdgeBubblePointsInScreen(PointList& list) const {
    const Coordinate& coordinate = BubblesFooter::coordinate;
    const int lowest = GetHighY();
    // With GetHighY 20 and 12 rows in view this is 9. The scan runs upwards from row 21, one below
    // the lowest bubble, where a shot can still hang on.
    const int highest = std::max(lowest - GetGridAreaY() + 1, 0);
    for (int y = lowest + 1; y >= highest; --y) {
        // The last cell of a shifted row is never offered.
        const int columns = coordinate.IsShifted(y) ? coordinate.mWidth - 2 : coordinate.mWidth;
        for (int x = 0; x < columns; ++x) {
            if (const BubbleWidget* bubble = Get(x, y); bubble && IsSettled(*bubble)) continue;
            BubbleList neighbors;
            GetNeighborBubblesByState(neighbors, {x, y});
            // A cell in row 0 needs no neighbour, as bubbles there hang from the top. Elsewhere a
            // settled one must be next to it.
            if (y == 0 || neighbors.Count() > 0) list.Add({x, y});
        }
    }
}

}  // namespace veldrane
