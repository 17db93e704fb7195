// The board of a puzzle scene: three layers of cells (bubbles, covers, spawners), the lists of special bubbles that the
// rules visit every turn, and the queries over them. The puzzle controller or the level editor drives it.
#pragma once

#include "platform/scene/Behaviour.h"
#include "puzzle/board/BubbleLayer.h"
#include "puzzle/board/BubblesFooter.h"
#include "puzzle/level/BubbleKinds.h"

namespace veldrane {

class BubblePuzzle;
class EntityAIHandler;
class K7UIScrollObjects;
class Panel;
class SpriteAnimation;
class SpriteWidget;
class StretchedSticker;
class Widget;

using BubbleList = SharedList<Ref<BubbleWidget>>;
using ColorList = SharedList<int>;

class CrossBoard final : public Behaviour, public BubbleKinds {
public:
    using SideList = std::vector<Ref<BubbleWidget>>;

    static constexpr int kInitialRows = 100;
    static constexpr int kExtensionRows = 50;
    // Depth offsets.
    static constexpr int kCoverDepth = 4;
    static constexpr int kCreatorDepth = 6;

    static void Describe(Type<CrossBoard>& type);
    // The puzzle controller; null outside a puzzle scene.
    static BubblePuzzle* PC();

    void OnCreate() override;
    // Fits the cells and the drawing area to the screen.
    void DoSticker();
    // The panel that clips the board when it scrolls; null without a scroll view.
    Panel* GetScrollPanel() const;

    // ---- Filling the board. What makes a bubble gives null when the pool has none. ----

    // Recycles everything and starts again with empty layers.
    void Init();
    // Recycles everything, but keeps the layers' size.
    void ClearRecycleBubble();
    void ExtendGrid();
    // Places a level's record in row `highY` of its layer, with its placeholders. A record that cannot be placed is
    // logged and skipped.
    BubbleWidget* Create(const BubbleData::Bubble& bubble, std::span<const int> color, bool isEvent, int depth,
                         int highY);
    // A placeholder of `item`, which the caller stores.
    BubbleWidget* CreateBoxingItem(const BubbleWidget& item, BlockPoint point, int t);
    // These fill the other cells of a large bubble or creature with its placeholders. A creature's shape is cut off
    // at the board's edges.
    void CreateBoxingIceCube(const BubbleWidget& item) { FillShape(item, BubbleType::BoxingIceCube); }
    void CreateBoxingWood(const BubbleWidget& item) { FillShape(item, BubbleType::BoxingWood); }
    void CreateBoxingLargeBalloon(const BubbleWidget& item) { FillShape(item, BubbleType::BoxingLargeBalloon); }
    void CreateBoxingBossAI(const BubbleWidget& item) { FillShape(item, BubbleType::BoxingAI); }
    BubbleWidget* CreateFogCover(BlockPoint point, int coverType, int depth);
    // These two rebuild a bubble where it is: as a plain one, and as a copy bubble that joins no list.
    void CreateVaryBubble(BubbleWidget& bubbleItem, int color);
    void CreateCopyBubble(BubbleWidget& bubbleItem);

    // ---- Placing and removing. Clearing a cell only forgets its object. ----

    // Moves the bubble into the cell. A faded ghost that stood there is held aside for SetRemainGhost.
    void Set(BlockPoint point, BubbleWidget& bubble);
    void SetCover(BlockPoint point, BubbleWidget& cover);
    // These three leave the object where it is on screen, for the caller to animate.
    void SetRotaryToWheel(BlockPoint point, BubbleWidget& bubble);
    void SetRotaryCoverToWheel(BlockPoint point, BubbleWidget& cover);
    void SetRotaryCreatorToWheel(BlockPoint point, BubbleWidget& creator);
    // Puts the ghost back if its cell is free again, and recycles it otherwise.
    void SetRemainGhost();

    // These give what stood in the cell, if anything. A creature stays in its list.
    BubbleWidget* Destroy(BlockPoint point) { return Take(grid, point); }
    BubbleWidget* DestroyCover(BlockPoint point) { return Take(gridCover, point); }
    BubbleWidget* DestroyCreator(BlockPoint point) { return Take(gridCreator, point); }
    // Clears the cell's cover and spawner, and recycles them.
    void RecycleCoverAndCreator(BlockPoint point);
    // Takes the bubble out of the list of its type: the clouds, ghosts, spikes, water bombs, copies or wheels.
    void RemoveFromSideList(const BubbleWidget& bubble);
    // Each takes the bubble out of one list, when it is there.
    void RemoveCloud(const BubbleWidget& bubble);
    void RemoveWaterBomb(const BubbleWidget& bubble);
    void RemoveCopy(const BubbleWidget& bubble);
    void RemoveSpike(const BubbleWidget& bubble);
    void RemoveGhost(const BubbleWidget& bubble);
    void RemoveRotaryWheel(const BubbleWidget& bubble);

    // The lists themselves, for walking by index: a turn may shorten them. Kept by nobody across an Init.
    const SideList& GetSpikeBubbles() const { return mSpikeBubbles; }
    const SideList& GetGhostBubbles() const { return mGhostBubbles; }
    const SideList& GetWaterBombBubbles() const { return mWaterBombBubbles; }
    const SideList& GetCopyBubbles() const { return mCopyBubbles; }
    const SideList& GetRotaryWheels() const { return mRotaryWheels; }
    const SideList& GetBossAIBubbles() const { return mBossAIBubbles; }

    // ---- Cells. Null for an empty or invalid one. ----

    bool IsValidPoint(BlockPoint point) const {
        return BubblesFooter::coordinate.Contains(point) && point.y < mBoardHeight;
    }
    bool IsValidPoint(int x, int y) const { return IsValidPoint({x, y}); }
    BubbleWidget* Get(BlockPoint point) const { return Read(grid, point); }
    BubbleWidget* Get(int x, int y) const { return Get({x, y}); }
    BubbleWidget* GetCover(BlockPoint point) const { return Read(gridCover, point); }
    BubbleWidget* GetCreator(BlockPoint point) const { return Read(gridCreator, point); }
    // Whether the bubble layer holds this bubble at its record's cell.
    bool Holds(const BubbleWidget& bubble) const;
    // The owner of a large bubble's placeholder, or null when it is gone; any other bubble stands for itself.
    BubbleWidget* GetOwner(BubbleWidget& bubble) const;
    // The cells that a large bubble or creature takes besides its own.
    static void GetShapePoints(const BubbleData::Bubble& bubble, PointList& list);
    // The type of the placeholders in those cells.
    static int GetBoxingType(int ownerType);

    // ---- Kinds that depend on more than a type ----

    // At rest, or on a flight that ends in its cell.
    static bool IsSettled(const BubbleWidget& bubble);
    static bool IsCoverFixedType(const BubbleWidget& cover);
    // A shot flies through it.
    static bool IsOvergoType(const BubbleWidget* cover, const BubbleWidget& bubble);
    // A shot may take its cell.
    static bool IsReplaceableType(const BubbleWidget* cover, const BubbleWidget& bubble);
    static bool IsTreeGrabType(const BubbleWidget& bubble);

    // ---- Queries. They append to the caller's list, row by row from the top, and allocate nothing. ----

    int GetLastCols() const { return mBoardLastCols; }
    // The lowest row that holds a bubble; 0 on an empty board.
    int GetHighY() const;
    // How many rows fit the drawing area, and how many fit below the band kept for the top of the screen.
    int GetGridAreaY() const;
    int GetBoardAreaY() const;

    void GetNeighborBubbles(BubbleList& list, BlockPoint point) const;
    // Only settled ones, and no creature's placeholders. The cell itself need not be valid.
    void GetNeighborBubblesByState(BubbleList& list, BlockPoint point) const;

    // `isInScreen` leaves out the rows scrolled out of view, except the lowest `offset` of them.
    void GetRemainBubbles(BubbleList& list, int offset, bool isInScreen) const;
    void GetBubbles(BubbleList& list, int type, bool isInScreen) const;
    void GetCovers(BubbleList& list, int coverType, bool isInScreen) const;
    void GetCreators(BubbleList& list, int creatorType) const;
    // What a creature may cover, recolour, and trade places with.
    void GetRemainCoverableBubbles(BubbleList& list, int offset, bool isInScreen) const;
    void GetRemainNormalBubbles(BubbleList& list, int offset, int excludeColor, bool isInScreen) const;
    void GetRemainReplacementBubbles(BubbleList& list, int offset, bool isInScreen) const;
    // Every bubble, each set to the state Drop.
    void GetAllDropBubbles(BubbleList& list);
    // The clouds marked to burst, and those without a settled neighbour.
    void GetCloudBubbles(BubbleList& list) const;
    void GetUnLinkCloud(BubbleList& list) const;

    int GetRemainCount() const;
    int GetRemainColorBubbleCount() const;
    // These two run every frame, and cost the same on a board of any size.
    bool IsRemainColorBubble() const;
    bool IsRemainGateKeeper() const;

    // The colours in the lowest rows, or failing that in the rows above them.
    void GetRemainColor(ColorList& list, int lineCount) const;
    // The colours that border the open space in the lowest rows.
    void GetEdgeColors(ColorList& list, int lineCount) const;

    // Positions are in the space of `TopSticker`, where the aim and the flight work.
    BlockPoint GetPointAt(const Vec3& position) const;
    Vec3 GetStickerPosition(const Transform& object) const;
    // Whether a step of the aim touches a bubble that stops a shot.
    bool IsCollidingBubble(const Vec3& startPos, const Vec3& endPos) const;
    // The same for the flight, listing the bubbles flown through. It takes no note of covers, and a faded ghost blocks.
    bool GetCollidingArea(BubbleList& list, const Vec3& startPos, const Vec3& endPos) const;

    // The bubbles that hang from no anchor. Leaves every bubble in the state Stay, except those in the state Match.
    void GetUnLinkBubble(BubbleList& unLinkList, int parkingY);
    // The free cells on screen that touch a settled bubble, from the lowest row upward.
    void GetEdgeBubblePointsInScreen(PointList& list) const;

    // ---- Creatures. A bubble that carries none is passed over. ----

    static EntityAIHandler* GetCreature(const BubbleWidget& bubble);
    void RemoveBossAI(const BubbleWidget& bubble);
    // Hurts the creatures within reach of a parked shot. Null is a lost shot.
    void BossAIBubble_CheckHitted(const BubbleWidget* shooter);
    BubbleWidget* BossAIBubble_CreateNormal(BlockPoint point, int color);
    static void BossAIBubble_SpellCast(const BubbleWidget& bubble);
    static void BossAIBubble_SkipCast(const BubbleWidget& bubble);
    static void BossAIBubble_InitBoard(const BubbleWidget& bubble);
    static void BossAIBubble_HideLifeBar(const BubbleWidget& bubble);
    // True when the creature is dead afterwards.
    static bool BossAIBubble_Hitted(const BubbleWidget& bubble);
    static bool BossAIBubble_IsDead(const BubbleWidget& bubble);
    static void BossAIBubble_PlayAnimation(SpriteAnimation& animation, std::string_view prefix, bool isLoop, int fps);
    static void BossAIBubble_LockFrame(SpriteAnimation& animation);
    // Shows a creature's idle frames on a portrait.
    static void BossAIBubble_TutoFace(SpriteWidget& face, int bossType);

    // ---- Set in the scene ----

    Ref<GameObject> bottomPosition;
    Ref<GameObject> topPosition;
    Ref<GameObject> leftPosition;
    // Carries the StretchedSticker that measures the screen.
    Ref<GameObject> Container;
    // The board's parent.
    Ref<GameObject> TopSticker;
    // The parent of the bubbles, at the board's origin.
    Ref<GameObject> drawBoard;
    // Without a widget on it the layout is skipped.
    Ref<GameObject> editorBoard;

    // ---- The level on the board ----

    BubbleLayer grid;
    BubbleLayer gridCover;
    BubbleLayer gridCreator;
    int mBoardWidth = 0;
    int mBoardHeight = 0;
    // One past the lowest row that was ever filled in this level.
    int mBoardLastCols = 0;

    SideList mCloudBubbles;
    SideList mGhostBubbles;
    SideList mSpikeBubbles;
    SideList mRotaryWheels;
    SideList mWaterBombBubbles;
    SideList mCopyBubbles;
    SideList mBossAIBubbles;
    Ref<BubbleWidget> mRemainGhostBubble;
    bool mIsEditorBoard = false;

    // ---- The layout ----

    Ref<Widget> mEditControl;
    Ref<K7UIScrollObjects> mScroll;
    Ref<StretchedSticker> mSticker;
    int mDrawWidth = 0;
    int mDrawHeight = 0;
    int mDrawTop3 = 0;
    // The lowest height at which a row may be drawn.
    int mDrawFirstY = 0;
    RectInt mDrawArea;
    // Where `TopSticker` stands for a board taller than the screen, and for one that fits.
    Vec3 mDrawParentOrigPosition{0};
    Vec3 mDrawOrigOffset{0};

private:
    using Cells = std::span<const Ref<BubbleWidget>>;

    BubbleWidget* Read(const BubbleLayer& layer, BlockPoint point) const;
    BubbleLayer& LayerOf(int type);
    SideList* SideListOf(int type);

    BubbleWidget* Spawn(const BubbleData::Bubble& record, int depth);
    void CreateBoxing(const BubbleWidget& item);
    void FillShape(const BubbleWidget& item, int placeholderType);
    void Adopt(BlockPoint point, BubbleWidget& bubble);
    void Replace(BubbleLayer& layer, BubbleWidget& bubble);
    BubbleWidget* Take(BubbleLayer& layer, BlockPoint point);
    void ReachRow(int y);
    void RecycleAll();
    void FitScrollView();

    // Every row that was ever filled, and on to the first empty one.
    int ScanEnd(const BubbleLayer& layer, int from) const;
    Cells Scan(const BubbleLayer& layer, int from = 0) const { return layer.Rows(from, ScanEnd(layer, from)); }
    Cells ScanWindow(const BubbleLayer& layer, int offset, bool isInScreen) const;
    bool AnyBubble(bool (*test)(const BubbleWidget&)) const;
    void AddColors(ColorList& list, Cells cells) const;
    void GatherOpenEdge(BubbleList& gathered, int first, int last) const;
    void GetTouchedBubbles(BubbleList& list, const Vec3& startPos, const Vec3& endPos) const;
    bool IsRoped(const BubbleWidget& bubble) const;
    void MarkAnchors(BubbleList& anchors, Cells cells) const;
    bool IsAnchor(const BubbleWidget& bubble) const;
    void SpreadLinks(BubbleList& anchors) const;

    // Where AnyBubble last found one, and so where it looks first.
    mutable BlockPoint mLastFound;
};

}  // namespace veldrane
