// Filling the layers, and moving bubbles into and out of their cells.
#include "puzzle/board/CrossBoard.h"

#include "boardview/bubble/BubbleWidget.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Random.h"
#include "puzzle/BubblePuzzle.h"
#include "puzzle/board/BubblePool.h"

namespace veldrane {
namespace {

// Far beyond any level, but it keeps a damaged file from asking for all the memory there is.
constexpr int kMaxRows = 10'000;

const RegisteredType<CrossBoard> kCrossBoardType;

void NameAfterCell(BubbleWidget& bubble) {
    bubble.GetGameObject().SetName(fmt::format("bubble[{},{}]", bubble.mBubbleInfo.x, bubble.mBubbleInfo.y));
}

// Reads the cell from the bubble's own record, so that must be up to date first; Set relies on
// Adopt for it.
void MoveToCell(BubbleWidget& bubble) {
    bubble.GetTransform().SetLocalPosition(BubblesFooter::CellPosition(bubble.GetIsPoint()));
}

// Swaps colour and type while cell and depth stay. Layers and side lists are not touched, so
// callers settle the lists first.
void Rebuild(BubbleWidget& bubble, int color, int type) {
    const BlockPoint cell = bubble.GetIsPoint();
    bubble.SetData({cell.x, cell.y, color, type}, BubbleState::Stay, bubble.mDepthOffset);
}

}  // namespace

void CrossBoard::Describe(Type<CrossBoard>& type) {
    type.Base<Behaviour>()
        .Field("bottomPosition", &CrossBoard::bottomPosition)
        .Field("topPosition", &CrossBoard::topPosition)
        .Field("leftPosition", &CrossBoard::leftPosition)
        .Field("Container", &CrossBoard::Container)
        .Field("TopSticker", &CrossBoard::TopSticker)
        .Field("drawBoard", &CrossBoard::drawBoard)
        .Field("editorBoard", &CrossBoard::editorBoard);
}

BubblePuzzle* CrossBoard::PC() { return BubblePuzzle::main.Get(); }

void CrossBoard::Init() {
    // Runs before the size changes, since it walks the rows by the old mBoardHeight.
    RecycleAll();
    mBoardWidth = BubblesFooter::coordinate.mWidth;
    mBoardHeight = kInitialRows;
    mBoardLastCols = 0;
    for (BubbleLayer* layer : {&grid, &gridCover, &gridCreator}) layer->Reset(mBoardWidth, mBoardHeight);
}

void CrossBoard::ClearRecycleBubble() {
    RecycleAll();
    const Transform& parent = drawBoard->GetTransform();
    // Backwards, so that a child leaving its parent at once cannot shift the indexes still to
    // come.
    for (int i = parent.ChildCount() - 1; i >= 0; --i)
        K2UI2DParent::DestroyGameObject(&parent.Child(i).GetGameObject());
}

void CrossBoard::RecycleAll() {
    // Also those that have left their cell and are still bursting or dying.
    RecycleBubblesUnder(drawBoard.Get());
    for (BubbleLayer* layer : {&grid, &gridCover, &gridCreator}) {
        for (const Ref<BubbleWidget>& cell : layer->Rows(0, mBoardHeight)) RecycleBubble(cell.Get());
        layer->Reset(mBoardWidth, mBoardHeight);
    }
    for (SideList* list : {&mCloudBubbles, &mGhostBubbles, &mSpikeBubbles, &mRotaryWheels, &mWaterBombBubbles,
                           &mCopyBubbles, &mBossAIBubbles}) {
        list->clear();
    }
    mRemainGhostBubble = nullptr;
}

// The three layers grow together because mBoardHeight is the one row bound for all of them.
void CrossBoard::ExtendGrid() {
    mBoardHeight += kExtensionRows;
    for (BubbleLayer* layer : {&grid, &gridCover, &gridCreator}) layer->Grow(mBoardHeight);
}

// Grows until row y exists: from 100 rows, y = 150 needs two extensions, as 150 rows end at row
// 149. mBoardLastCols becomes 151 and does not fall when the row is emptied later.
void CrossBoard::ReachRow(int y) {
    while (y >= mBoardHeight) ExtendGrid();
    mBoardLastCols = std::max(mBoardLastCols, y + 1);
}

BubbleLayer& CrossBoard::LayerOf(int type) {
    return IsCreatorType(type) ? gridCreator : IsCoverType(type) ? gridCover : grid;
}

// Null for a type that has no list. Both states of a ghost or a spike share one, so switching
// state needs no move. RemoveFromSideList must cover the same types.
CrossBoard::SideList* CrossBoard::SideListOf(int type) {
    switch (type) {
        case BubbleType::Cloud: return &mCloudBubbles;
        case BubbleType::GhostEnable:
        case BubbleType::GhostDisable: return &mGhostBubbles;
        case BubbleType::SpikeEnable:
        case BubbleType::SpikeDisable: return &mSpikeBubbles;
        case BubbleType::RotaryWheel: return &mRotaryWheels;
        case BubbleType::WaterBomb: return &mWaterBombBubbles;
        case BubbleType::Copy: return &mCopyBubbles;
        default: return nullptr;
    }
}

// Gives a bubble that no cell or list knows yet; the caller stores it. SetData comes first because
// the name and the position are read from the record.
BubbleWidget* CrossBoard::Spawn(const BubbleData::Bubble& record, int depth) {
    BubbleWidget* bubble = BubbleWidget::Create(drawBoard.Get());
    if (!bubble) return nullptr;
    bubble->SetData(record, BubbleState::Stay, depth);
    bubble->mHitBubble = nullptr;
    NameAfterCell(*bubble);
    MoveToCell(*bubble);
    bubble->GetTransform().SetLocalScale(Vec3(BubblesFooter::zoom));
    return bubble;
}

// Whatever stood in the cell would otherwise stay on screen for good.
void CrossBoard::Replace(BubbleLayer& layer, BubbleWidget& bubble) {
    BubbleWidget* old = std::exchange(layer.At(bubble.GetIsPoint()), bubble).Get();
    // An old bubble whose record names another cell has moved on and merely left this reference
    // behind. If it was adopted into [3,4] while [2,4] still points to it, filling [2,4] must not
    // recycle it.
    if (!old || old == &bubble || old->GetIsPoint() != bubble.GetIsPoint()) return;
    RemoveFromSideList(*old);
    RemoveBossAI(*old);
    RecycleBubble(old);
}

// The row is highY; bubble.y serves just for the log. A later record for an occupied cell of the
// same layer displaces the earlier one, placeholders included.
BubbleWidget* CrossBoard::Create(const BubbleData::Bubble& bubble, std::span<const int> color, bool isEvent, int depth,
                                 int highY) {
    BubbleData::Bubble record{bubble.x, highY, bubble.c, isEvent ? BubbleType::Event : bubble.t};
    const bool isRandom = record.c == ColorCode::kRandom;
    const bool isOutside = record.x < 0 || record.x >= mBoardWidth || record.y < 0 || record.y >= kMaxRows;
    // Checked before ReachRow, so that a bad row number cannot grow the layers. A random colour
    // with an empty palette is refused because there is nothing to draw from.
    if (isOutside || (isRandom && color.empty())) {
        FWDebugUtil::LogError("bubble record [{0},{1}] of type {2} is skipped: {3}", bubble.x, bubble.y, bubble.t,
                              isOutside ? "it lies outside the board" : "the level has no colours");
        return nullptr;
    }
    ReachRow(record.y);
    // The drawn colour goes into the record, so the bubble never sees kRandom. With colours {2,
    // 5}, index 1 gives 5.
    if (isRandom) record.c = At(color, Random::Range(0, static_cast<int>(color.size())));

    BubbleWidget* item = Spawn(record, depth);
    if (!item) return nullptr;
    // The flowing particles run only once the board has scrolled them into view.
    if (IsOneOf<BubbleType::Copy, BubbleType::WaterBomb>(record.t)) item->CoChangeFlowParticle(false);
    // The creature test wins over the type's own list, so a bubble joins one list at most.
    if (SideList* list = IsBossAIBubble(record) ? &mBossAIBubbles : SideListOf(record.t)) list->emplace_back(item);
    CreateBoxing(*item);
    Replace(LayerOf(record.t), *item);
    return item;
}

// For ice cubes and wood, c selects the shape, not a colour: wood with c = 4 takes the whole ring
// of neighbours, and with c = 1 nothing besides its own cell. Points are appended without a bounds
// check.
void CrossBoard::GetShapePoints(const BubbleData::Bubble& bubble, PointList& list) {
    const BlockPoint cell = bubble.Point();
    switch (bubble.t) {
        case BubbleType::IceCube:
            if (bubble.c == 1) BubblesFooter::GetIceCubeTriPoints(list, cell);
            if (bubble.c == 2) BubblesFooter::GetIceCubeDimondPoints(list, cell);
            if (bubble.c == 3) BubblesFooter::GetNeighborPoints(cell, list);
            break;
        case BubbleType::Wood:
            if (bubble.c == 2) BubblesFooter::GetWoodTwoPoints(list, cell);
            if (bubble.c == 3) BubblesFooter::GetWoodTriPoints(list, cell);
            if (bubble.c == 4) BubblesFooter::GetNeighborPoints(cell, list);
            break;
        case BubbleType::LargeBalloon:
        case BubbleType::Tree:
        case BubbleType::Owl:
        case BubbleType::Snake: BubblesFooter::GetNeighborPoints(cell, list); break;
        case BubbleType::Worm:
            // Three whole rows: a worm in row 7 takes rows 6, 8 and 7, less its own cell. In row 0
            // this asks for row -1, whose cells FillShape drops.
            for (const int row : {cell.y - 1, cell.y + 1, cell.y}) BubblesFooter::GetSameLinePoints({0, row}, list);
            list.Remove(cell);
            break;
        default: break;
    }
}

int CrossBoard::GetBoxingType(int ownerType) {
    switch (ownerType) {
        case BubbleType::IceCube: return BubbleType::BoxingIceCube;
        case BubbleType::Wood: return BubbleType::BoxingWood;
        case BubbleType::LargeBalloon: return BubbleType::BoxingLargeBalloon;
        default: return BubbleType::BoxingAI;
    }
}

void CrossBoard::CreateBoxing(const BubbleWidget& item) {
    switch (item.mBubbleInfo.t) {
        case BubbleType::IceCube: CreateBoxingIceCube(item); break;
        case BubbleType::Wood: CreateBoxingWood(item); break;
        case BubbleType::LargeBalloon: CreateBoxingLargeBalloon(item); break;
        case BubbleType::Owl:
        case BubbleType::Tree:
        case BubbleType::Snake:
        case BubbleType::Worm: CreateBoxingBossAI(item); break;
        default: break;
    }
}

void CrossBoard::FillShape(const BubbleWidget& item, int placeholderType) {
    PointList points;
    GetShapePoints(item.mBubbleInfo, points);
    for (const BlockPoint point : points) {
        // A creature is cut off at the board's edges; level data keeps the other shapes inside.
        if (placeholderType == BubbleType::BoxingAI && !BubblesFooter::coordinate.Contains(point)) continue;
        if (BubbleWidget* placeholder = CreateBoxingItem(item, point, placeholderType)) Replace(grid, *placeholder);
    }
}

BubbleWidget* CrossBoard::CreateBoxingItem(const BubbleWidget& item, BlockPoint point, int t) {
    // A shape can hang below its owner: with 100 rows, an owner in row 99 may have placeholders in
    // row 100, which need the next extension.
    ReachRow(point.y);
    BubbleWidget* placeholder = Spawn({point.x, point.y, item.mBubbleInfo.c, t}, 0);
    if (!placeholder) return nullptr;
    placeholder->mBoxingPoint = item.GetIsPoint();
    placeholder->mBrokenState = BrokenState::Boxing;
    return placeholder;
}

// Unlike Create, this does not extend the layers, so the row must exist already.
BubbleWidget* CrossBoard::CreateFogCover(BlockPoint point, int coverType, int depth) {
    BubbleWidget* cover = Spawn({point.x, point.y, 0, coverType}, depth);
    if (cover) Replace(gridCover, *cover);
    return cover;
}

BubbleWidget* CrossBoard::BossAIBubble_CreateNormal(BlockPoint point, int color) {
    BubbleWidget* bubble = Spawn({point.x, point.y, color, BubbleType::Normal}, 0);
    if (bubble) Replace(grid, *bubble);
    return bubble;
}

void CrossBoard::CreateVaryBubble(BubbleWidget& bubbleItem, int color) {
    // Must precede Rebuild, since the list is chosen by the current type: a spike rebuilt first
    // would read as Normal and stay in mSpikeBubbles.
    RemoveFromSideList(bubbleItem);
    Rebuild(bubbleItem, color, BubbleType::Normal);
}

void CrossBoard::CreateCopyBubble(BubbleWidget& bubbleItem) {
    // A bubble that is already a copy keeps its place in mCopyBubbles; one that becomes a copy
    // leaves its old list and enters none.
    if (bubbleItem.mBubbleInfo.t != BubbleType::Copy) RemoveFromSideList(bubbleItem);
    Rebuild(bubbleItem, 0, BubbleType::Copy);
}

// Rewrites the bubble's record for the new cell but leaves the layers alone. The caller stores it
// there, and the old cell still refers to it until that is cleared or overwritten.
void CrossBoard::Adopt(BlockPoint point, BubbleWidget& bubble) {
    // Parenting anew would round the position through world space.
    if (Transform& parent = drawBoard->GetTransform(); bubble.GetTransform().Parent() != &parent) {
        bubble.GetTransform().SetParent(&parent);
    }
    bubble.mBubbleInfo.x = point.x;
    bubble.mBubbleInfo.y = point.y;
    bubble.mBubbleState = BubbleState::Stay;
    NameAfterCell(bubble);
    bubble.ParentHasChanged();
}

void CrossBoard::Set(BlockPoint point, BubbleWidget& bubble) {
    // Has to be read before the cell is overwritten. One ghost can be held at a time, so
    // SetRemainGhost belongs before another ghost is covered.
    if (BubbleWidget* old = Get(point); old && old->GetIsGhostDisable()) mRemainGhostBubble = old;
    SetRotaryToWheel(point, bubble);
    bubble.SetDepthOffset(0);
    MoveToCell(bubble);
}

void CrossBoard::SetCover(BlockPoint point, BubbleWidget& cover) {
    SetRotaryCoverToWheel(point, cover);
    MoveToCell(cover);
}

// Overwrites the cell without recycling or unlisting the occupant, unlike Replace, so bubbles can
// trade cells one after the other while the caller keeps hold of them.
void CrossBoard::SetRotaryToWheel(BlockPoint point, BubbleWidget& bubble) {
    ReachRow(point.y);
    grid.At(point) = bubble;
    Adopt(point, bubble);
}

// Neither this nor the spawner's version calls ReachRow: the row must exist already, and
// mBoardLastCols does not move.
void CrossBoard::SetRotaryCoverToWheel(BlockPoint point, BubbleWidget& cover) {
    gridCover.At(point) = cover;
    cover.SetDepthOffset(kCoverDepth);
    Adopt(point, cover);
}

void CrossBoard::SetRotaryCreatorToWheel(BlockPoint point, BubbleWidget& creator) {
    gridCreator.At(point) = creator;
    creator.SetDepthOffset(kCreatorDepth);
    Adopt(point, creator);
}

void CrossBoard::SetRemainGhost() {
    BubbleWidget* ghost = std::exchange(mRemainGhostBubble, nullptr).Get();
    if (!ghost) return;
    // Set left the ghost's record alone, so it still names the cell it was pushed out of.
    if (Ref<BubbleWidget>& cell = grid.At(ghost->GetIsPoint()); !cell) {
        cell = ghost;
    } else {
        RemoveFromSideList(*ghost);
        RecycleBubble(ghost);
    }
}

// A point without a slot gives null. The taken bubble keeps its cell in its record but has left
// its type's list, and Set does not enter it there again. Recycling is up to the caller.
BubbleWidget* CrossBoard::Take(BubbleLayer& layer, BlockPoint point) {
    if (!layer.HasSlot(point.x, point.y)) return nullptr;
    BubbleWidget* taken = std::exchange(layer.At(point), nullptr).Get();
    if (taken) RemoveFromSideList(*taken);
    return taken;
}

void CrossBoard::RecycleCoverAndCreator(BlockPoint point) {
    RecycleBubble(DestroyCover(point));
    RecycleBubble(DestroyCreator(point));
}

void CrossBoard::RemoveFromSideList(const BubbleWidget& bubble) {
    switch (bubble.mBubbleInfo.t) {
        case BubbleType::Copy: RemoveCopy(bubble); break;
        case BubbleType::Cloud: RemoveCloud(bubble); break;
        case BubbleType::GhostEnable:
        case BubbleType::GhostDisable: RemoveGhost(bubble); break;
        case BubbleType::WaterBomb: RemoveWaterBomb(bubble); break;
        case BubbleType::SpikeEnable:
        case BubbleType::SpikeDisable: RemoveSpike(bubble); break;
        case BubbleType::RotaryWheel: RemoveRotaryWheel(bubble); break;
        default: break;
    }
}

// Erasing compares identity and moves later entries down: when entry 2 goes during a walk by
// index, the old entry 3 is now at 2. A bubble that is not listed changes nothing.
void CrossBoard::RemoveCloud(const BubbleWidget& bubble) { std::erase(mCloudBubbles, &bubble); }
void CrossBoard::RemoveWaterBomb(const BubbleWidget& bubble) { std::erase(mWaterBombBubbles, &bubble); }
void CrossBoard::RemoveCopy(const BubbleWidget& bubble) { std::erase(mCopyBubbles, &bubble); }
void CrossBoard::RemoveSpike(const BubbleWidget& bubble) { std::erase(mSpikeBubbles, &bubble); }
void CrossBoard::RemoveGhost(const BubbleWidget& bubble) { std::erase(mGhostBubbles, &bubble); }
void CrossBoard::RemoveRotaryWheel(const BubbleWidget& bubble) { std::erase(mRotaryWheels, &bubble); }

// Separate from RemoveFromSideList, so Take leaves a creature in this list, and whoever retires it
// must call this as well.
void CrossBoard::RemoveBossAI(const BubbleWidget& bubble) { std::erase(mBossAIBubbles, &bubble); }

}  // namespace veldrane
