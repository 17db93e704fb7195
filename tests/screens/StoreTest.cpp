#include "config/records/MBRecords.h"
#include "platform/widgets/text/Label.h"
#include "screens/store/BubbleStoreHandler.h"
#include "screens/store/BubbleStoreItem.h"
#include "support/LuaHost.h"
#include "ui/UiScene.h"
#include "ui/scroll/K7UIScrollObjects.h"
#include "ui/scroll/K7UIScrollView.h"
#include "ui/textures/WdgtLazyTexture.h"

namespace veldrane::test {
namespace {

using testing::Pair;
using testing::UnorderedElementsAre;

// The row templates, each a box of its own colour that is a little lower than the room its row takes.
struct RowTemplate {
    // The last part of the template's content path, as in "addons/pembas/StoreItem".
    const char* name;
    // Goes into the StoreType field of BubbleStoreItem. It often differs from the name:
    // StoreButtonItem has the kind ButtonItem.
    const char* kind;
    int height;
    const char* color;
    // JSON objects joined by commas, without enclosing brackets, because they are appended to an
    // array that already holds the Box. Empty text means that the Box stays the only child.
    const char* children;
};
// The node names and their nesting matter: tests look up paths such as "Buy/SCALE/GOLD" and
// "Item-1/TEXT" in the finished rows, so a renamed or moved node breaks those lookups.
constexpr RowTemplate kRows[] = {
    {"HeadSpaceItem", "HeadSpaceItem", 60, "#808080", ""},
    {"StoreButtonItem", "ButtonItem", 60, "#ffffff",
     R"({"name": "more", "position": [-100, 0]}, {"name": "RESTORE", "position": [100, 0]})"},
    {"FreeADSItem", "FreeAdsItem", 150, "#00ffff", ""},
    {"NoADSItem", "NoAdsItem", 180, "#ff00ff", ""},
    {"GoldBuyItem", "GoldItem", 120, "#ffff00",
     R"({"name": "TEXT", "components": {"Label": {}}},
        {"name": "Buy", "children": [{"name": "SCALE", "children": [
            {"name": "GOLD", "components": {"WdgtLazyTexture": {"width": 40, "height": 40}}}]}]})"},
    {"StoreItem", "PackageItem", 210, "#ff8000",
     R"({"name": "SCALE", "children": [{"name": "PACK", "components": {"WdgtLazyTexture": {}}}]},
        {"name": "Item-0", "children": [{"name": "TEXT", "components": {"Label": {}}},
                                        {"name": "GOLD", "components": {"WdgtLazyTexture": {}}}]},
        {"name": "Item-1", "children": [{"name": "TEXT", "components": {"Label": {}}},
                                        {"name": "GOLD", "components": {"WdgtLazyTexture": {}}}]},
        {"name": "Item-2", "children": [{"name": "TEXT", "components": {"Label": {}}},
                                        {"name": "GOLD", "components": {"WdgtLazyTexture": {}}}]},
        {"name": "Item-3", "children": [{"name": "TEXT", "components": {"Label": {}}}]})"},
};

struct Offer {
    int id;
    // Becomes the name of the offer's row, as with "coins_500". The row of 11000 is the exception
    // and is called "cost-pack-11000".
    const char* cost;
    int addGold;
    // The count that a pack shows in its slots Item-1 to Item-3; with 2 each of them reads "x2".
    // The gold amount has Item-0.
    int item;
};
// One free offer, five of gold, one against ads and five packs. The expected positions and texts
// below are worked out from these records, so a changed record changes them too.
constexpr Offer kFullTable[] = {
    {11000, "free_coins", 50, 0},      {11001, "coins_500", 500, 0},      {11002, "coins_1100", 1100, 0},
    {11003, "coins_3000", 3000, 0},    {11004, "coins_6500", 6500, 0},    {11005, "coins_14000", 14000, 0},
    {11006, "no_ads", 0, 0},           {11007, "pack_piggy", 800, 0},     {11008, "pack_starter", 500, 2},
    {11009, "pack_explorer", 2500, 3}, {11010, "pack_champion", 6000, 8}, {11011, "pack_legend", 15000, 20},
};

class StoreTest : public UiScene {
protected:
    StoreTest() {
        // The numbering starts at 2 because offer 11001 is the first with a gold picture: 11003
        // uses STORE-04 and 11005 uses STORE-06.
        for (int k = 2; k <= 6; ++k) mContent.Texture(fmt::format("addons/textures/STORE-0{}", k), 30, 30);
        for (int k = 1; k <= 5; ++k) mContent.Texture(fmt::format("addons/textures/STORE-PACK-0{}", k), 30, 30);
        for (const char* icon : {"png/BBL-ITEM-BOMB", "png/BBL-ITEM-ROCKET", "png/BBL-ITEM-RAINBOW"}) {
            mContent.Texture(icon, 20, 20);
        }
        for (const RowTemplate& row : kRows) {
            // A comma after the Box without a further child would leave a trailing comma, which
            // JSON does not allow.
            const std::string comma = *row.children ? "," : "";
            // Doubled braces come out as single ones. The Panel text is an argument, not part of
            // the format, so its braces are written once. The Box hangs half its height below the
            // row's origin, at y -105 for a height of 210, which puts the row's y at the top edge
            // of its Box.
            mContent.Template(fmt::format("addons/pembas/{}", row.name),
                              fmt::format(R"({{"components": {{"BubbleStoreItem": {{"StoreType": "{}"}},
                                                {}}}, "children": [{{"name": "Box", "position": [0, {}],
                                                "components": {{{}}}}}{}{}]}})",
                                          row.kind, R"("Panel": {})", -row.height / 2, Box(600, row.height, row.color),
                                          comma, row.children));
        }
    }

    static void FillTable(std::span<const Offer> offers) {
        // Emptied first, so that the list sees exactly the offers passed in and none from an
        // earlier test.
        mb_data_store_list::GetView().Reset(0);
        for (const Offer& offer : offers) {
            mb_data_store_list record;
            record.id = offer.id;
            record.cost = offer.cost;
            record.addGold = offer.addGold;
            record.item = offer.item;
            mb_data_store_list::GetView().Add(record);
        }
    }

    // The list inside a view of the screen's height, its top at the top of the screen. Like the game's store, the view
    // lets content reach into its soft edge and takes no drag while the list fits.
    void BuildStore(int softEdge = 0) {
        // The view is 1280 high around its centre, so y 640 is its top edge. The soft edge is the
        // one value filled in; the other braces are doubled to survive the formatting.
        Build(fmt::format(R"({{"name": "View", "components": {{
                "Panel": {{"clipping": "Soft", "clipRegion": [0, 0, 720, 1280], "clipSoftness": [0, {}],
                          "softBorderPadding": false}},
                "K7UIScrollView": {{"scale": [0, 1, 0], "disableDragIfFits": true}}}},
            "children": [{{"name": "List", "position": [0, 640],
                          "components": {{"K7UIScrollObjects": {{}}, "BubbleStoreHandler": {{}}}}}}]}})",
                          softEdge));
        // Init and the two frames come before any check, so that tests find the rows made and laid
        // out. The Lua global "list" is set last and refers to the list's game object.
        Get<K7UIScrollObjects>("View/List").Init();
        RunFrames(2);
        mLua.Set("list", Node("View/List").GetGameObject());
    }

    // The rows that are shown, by name, with their y.
    std::map<std::string, float> Shown() const {
        // Keyed by name, so two shown rows of the same name would merge into one entry. Comparing
        // the y values exactly works because they are whole numbers, which a float of this size
        // holds without error.
        std::map<std::string, float> rows;
        for (Transform* row : Node("View/List").Children()) {
            if (row->GetGameObject().ActiveSelf()) rows[row->GetGameObject().Name()] = row->LocalPosition().y;
        }
        return rows;
    }

    // Members are destroyed before the base class, so the Lua state goes before the scene whose
    // objects its globals refer to.
    LuaHost mLua{{&BubbleStoreHandler::Register}};
};

TEST_F(StoreTest, ListsTheTableShortAndInFull) {
    FillTable(kFullTable);
    BuildStore();
    // Twelve offers, plus the rows 0 and 92000 that have no record in the table. Rows that the
    // short list leaves out are built as well and merely inactive, which is why the count is 14
    // while six are shown.
    EXPECT_EQ(Node("View/List").ChildCount(), 14);
    // A newly built list is already short, without a call to ShowLess. It keeps one pack of five
    // and two gold offers of five.
    EXPECT_EQ(Shown(), (std::map<std::string, float>{{"cost-pack-0", 0},
                                                     {"cost-pack-11000", -70},
                                                     {"pack_explorer", -232},
                                                     {"coins_500", -424},
                                                     {"coins_6500", -556},
                                                     {"cost-pack-92000", -678}}));
    Screenshot("store-short");

    mLua.Run("PembaStore.ShowMore(list)");
    // Read without running a frame: ShowMore has to place the rows before it returns. The order is
    // not that of the ids, since the packs and no_ads come ahead of the gold offers.
    EXPECT_EQ(Shown(), (std::map<std::string, float>{{"cost-pack-0", 0},
                                                     {"cost-pack-11000", -70},
                                                     {"pack_piggy", -232},
                                                     {"pack_starter", -452},
                                                     {"pack_explorer", -672},
                                                     {"pack_champion", -892},
                                                     {"pack_legend", -1112},
                                                     {"no_ads", -1304},
                                                     {"coins_500", -1436},
                                                     {"coins_1100", -1568},
                                                     {"coins_3000", -1700},
                                                     {"coins_6500", -1832},
                                                     {"coins_14000", -1964},
                                                     {"cost-pack-92000", -2092}}));
    Screenshot("store-full");

    // ShowMore was given the game object; here ShowLess gets the transform, so both kinds of
    // argument have to lead to the list.
    mLua.Set("transform", Node("View/List"));
    mLua.Run("PembaStore.ShowLess(transform)");
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_FALSE(Shown().contains("coins_1100"));
    EXPECT_FALSE(Shown().contains("no_ads"));
}

// The first row starts at the top of the view, under a soft edge 4 wide: the list is laid out and measured where it
// stays, short and in full, and nothing is left for a later clamp to move. Only the full list is taller than the view
// and so takes drags.
TEST_F(StoreTest, TheListRestsAtTheTopFromItsFirstLayout) {
    FillTable(kFullTable);
    BuildStore(4);
    auto& view = Get<K7UIScrollView>("View");
    // The first call meets a list that is already short, and the other two cover the change in
    // each direction.
    for (const char* call : {"ShowLess", "ShowMore", "ShowLess"}) {
        mLua.Run(fmt::format("PembaStore.{}(list)", call));
        EXPECT_THAT(Place("View/List"), IsAt(0, 640)) << call;
        RunFrames(2);
        // Drops the measured bounds, so that the check below works on the rows as they are now and
        // not on a size from before the call.
        view.InvalidateBounds();
        EXPECT_FALSE(view.RestrictWithinBounds(true)) << call;
        EXPECT_THAT(Place("View/List"), IsAt(0, 640)) << call;
        // The last short row starts at -678 and its Box is 60 high, so the list ends near 738,
        // well within 1280. In full it ends near 2152 and no longer fits.
        EXPECT_EQ(view.shouldMove(), std::string_view(call) == "ShowMore") << call;
    }
}

TEST_F(StoreTest, RowsShowTheirOffersPicturesAndCounts) {
    FillTable(kFullTable);
    BuildStore();
    const auto row = [](int id) -> GameObject& {
        BubbleStoreItem* item = BubbleStoreHandler::GetStoreItem(id);
        // Names the id that has no row, ahead of the use of the pointer below.
        if (!item) Fail("no row {}", id);
        return item->GetGameObject();
    };
    const auto text = [](const GameObject& parent, std::string_view path) {
        return parent.GetTransform().Find(path)->GetGameObject().RequireComponent<Label>().Text();
    };
    const auto shown = [](const GameObject& parent, std::string_view path) {
        return parent.GetTransform().Find(path)->GetGameObject().ActiveSelf();
    };

    const GameObject& piggy = row(11007);
    // The pack's item count is 0, and that hides all four slots, even the one for gold, although
    // the record grants 800 gold.
    for (const char* slot : {"Item-0", "Item-1", "Item-2", "Item-3"}) EXPECT_FALSE(shown(piggy, slot)) << slot;
    EXPECT_EQ(piggy.GetTransform().Find("SCALE/PACK")->GetGameObject().RequireComponent<WdgtLazyTexture>().fileUri(),
              "addons/textures/STORE-PACK-01");

    const GameObject& starter = row(11008);
    // The record has 500 gold and an item count of 2: the gold goes to Item-0 and the same count
    // is repeated in the other three slots.
    EXPECT_EQ(text(starter, "Item-0/TEXT"), "x500");
    for (const char* slot : {"Item-1/TEXT", "Item-2/TEXT", "Item-3/TEXT"}) EXPECT_EQ(text(starter, slot), "x2") << slot;
    for (const char* slot : {"Item-0", "Item-1", "Item-2", "Item-3"}) EXPECT_TRUE(shown(starter, slot)) << slot;
    EXPECT_EQ(starter.GetTransform().Find("Item-2/GOLD")->GetGameObject().RequireComponent<WdgtLazyTexture>().fileUri(),
              "png/BBL-ITEM-ROCKET");

    const GameObject& gold = row(11003);
    EXPECT_EQ(text(gold, "TEXT"), "x3000");
    EXPECT_EQ(gold.GetTransform().Find("Buy/SCALE/GOLD")->GetGameObject().RequireComponent<WdgtLazyTexture>().fileUri(),
              "addons/textures/STORE-04");
    // The button is found by its node name in the StoreButtonItem template, which also holds a
    // second button, "more".
    EXPECT_EQ(row(92000).RequireComponent<BubbleStoreItem>().mRestoreButton->Name(), "RESTORE");

    EXPECT_EQ(BubbleStoreItem::GetUri(11005), "addons/textures/STORE-06");
    // Neither an offer without a gold or pack picture nor an unknown id is an error; both give an
    // empty path.
    EXPECT_EQ(BubbleStoreItem::GetUri(11006), "");
    EXPECT_EQ(BubbleStoreItem::GetUri(-1), "");
}

TEST_F(StoreTest, OffersTheTableLacksGetNoRowAndGoneRowsAreNil) {
    constexpr Offer kSome[] = {{11001, "coins_500", 500, 0}, {11009, "pack_explorer", 2500, 3}};
    FillTable(kSome);
    // Lua cuts a call in the middle of an expression list to exactly one value and fills in nil if
    // it returned none. That is how the first two calls each add a nil here.
    EXPECT_EQ(mLua.Eval("PembaStore.ShowMore(nil), PembaStore.ShowLess(42), PembaStore.GetStoreItem(11001)"),
              "nil, nil, nil")
        << "before any list was built";
    BuildStore();
    // The rows 0, 11000 and 92000 appear although the table has no record for them. Offers such as
    // 11004 are left out, and the rows after them move up: 92000 stands at -556 instead of -678.
    EXPECT_EQ(Shown(), (std::map<std::string, float>{{"cost-pack-0", 0},
                                                     {"cost-pack-11000", -70},
                                                     {"pack_explorer", -232},
                                                     {"coins_500", -424},
                                                     {"cost-pack-92000", -556}}));
    mLua.Run("PembaStore.ShowMore(list)");
    // The same five rows as in the short list, but spaced differently: coins_500 moves from -424
    // to -364. The positions depend on the mode and not just on which rows are shown.
    EXPECT_EQ(Shown(), (std::map<std::string, float>{{"cost-pack-0", 0},
                                                     {"cost-pack-11000", -70},
                                                     {"pack_explorer", -232},
                                                     {"coins_500", -364},
                                                     {"cost-pack-92000", -492}}));

    mLua.Set("other", Node("View").GetGameObject());
    // Four expressions but three results: a last call that returns no values adds nothing to a Lua
    // list, so ShowMore on an object without the store handler leaves no trace. An id of the wrong
    // type gives nil, like an id without a row.
    EXPECT_EQ(mLua.Eval("PembaStore.GetStoreItem(11009).name, PembaStore.GetStoreItem(11002), "
                        "PembaStore.GetStoreItem('x'), PembaStore.ShowMore(other)"),
              "pack_explorer, nil, nil");
    // The list is a child of the view and goes with it. The lookup by id must then give nil and
    // not an object that is gone.
    DestroyNow(&Node("View").GetGameObject());
    EXPECT_EQ(mLua.Eval("PembaStore.GetStoreItem(11009)"), "nil");
}

}  // namespace
}  // namespace veldrane::test
