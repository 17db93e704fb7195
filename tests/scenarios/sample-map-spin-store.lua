-- The sample game's title intro, map, lucky spin and store with real taps, in three languages: the map's pages show every level
-- and the cloud past the last, a paid spin pays its prize into the save and offers one more, and the store lists its
-- offers short and in full. Pictures go to SCREENSHOTS when it is set.
-- drive: --language en_us
-- drive: --language zh_cn
-- drive: --language ja_jp

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local run, settle, picture, isOpen = Screens.run, Screens.settle, Screens.picture, Screens.isOpen
local ITEMS = { Coin = "coins", Rocket = "rocket", Bomb = "bomb", Rainbow = "rainbow" }

local function shown(path)
    return Qgui.LuckySpin.gameObject:GO_Find(path).GO_active
end

-- The title's rabbit brings its seven bubbles in once the screen has its size, and again when tapped: the title is not
-- one of the frames that scripts can reach, so its pictures are the check.
drive.frames(150)
picture("title-intro")
drive.tap("Backstage.glue/Intro/Rabbit")
drive.frames(40)
picture("title-again")
drive.frames(60)

drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()

-- The map: five pages of eight levels, on a fresh save level 1 open and marked, level 2 locked, the last page clouded.
local list = Qgui.Map.u_list
local pages = Screens.mapPages()
assert(#pages == 5, #pages .. " map pages")
if run == 1 then
    local first = pages[1]:GO_Find("RADIO-1")
    assert(first:GO_Find("Here").GO_active and not first:GO_Find("Lock").GO_active, "level 1 is not the open one")
    assert(pages[1]:GO_Find("RADIO-2/Lock").GO_active, "level 2 is not locked")
end
assert(pages[5]:GO_Find("Cloud").GO_active and not pages[4]:GO_Find("Cloud").GO_active, "the cloud is not on the last")
-- It hangs above the last level, clear of its stars: the cloud is 300 high, and the middle star reaches 22 above its
-- group's place.
local function height(object) return select(2, object:GO_GetPosition()) end
local lastNode = pages[5]:GO_Find("RADIO-8")
local cloudFloor = height(pages[5]:GO_Find("Cloud")) - 150
local starsTop = height(lastNode) + height(lastNode:GO_Find("STAR-3")) + 22
assert(cloudFloor > starsTop, ("the cloud reaches down to %d, over the last stars at %d"):format(cloudFloor, starsTop))

-- Dragged down, the map shows its last page under the cloud.
for _ = 1, 4 do
    Screens.drag(360, 1000, -800, 10)
    drive.frames(10)
end
picture("map-top")
assert(select(2, list:GO_GetPosition()) < -1000, "the map did not scroll")

-- The spin: its price is taken at the stop, and the prize that the wheel reports reaches the save on the claim.
drive.tap("Map/Bottom/Wheel")
settle()
assert(isOpen("LuckySpin"), "the lucky spin did not open")
assert(shown("Body/Stop") and not shown("Body/Claim") and not shown("Body/Watch"), "the wheel is not ready")
local coins = Progress.Count("coins")
drive.tap("LuckySpin/Body/Stop")
assert(Progress.Count("coins") == coins - Tables.Define(528), "a spin did not cost its price")
assert(not shown("Body/Stop") and not shown("Body/Header/Close"), "the buttons stayed during the spin")
local item = drive.wait("VELDRANE_LUCKYSPIN_GAINITEM", 15)
drive.wait("VELDRANE_LUCKYSPIN_CLAIM")
picture("spin-prize")
local before = Progress.Count(ITEMS[item])
drive.tap("LuckySpin/Body/Claim")
local paid, count = drive.wait("VELDRANE_LUCKYSPIN_REWARD")
assert(paid == item and Progress.Count(ITEMS[item]) == before + count, "the prize did not reach the save")
drive.wait("VELDRANE_LUCKYSPIN_ONEMORE")
picture("spin-onemore")
assert(shown("Body/Watch") and shown("Body/Header/Close") and not shown("Body/Claim"), "no second chance offered")
drive.tap("LuckySpin/Body/Header/Close")
settle()
assert(not isOpen("LuckySpin"), "the lucky spin did not close")

-- The store: six rows in the short list and fourteen in the full one, the button row last in each.
local function rowsShown()
    local shownRows = 0
    for _, id in ipairs({ 91000, 92000, 11000, 11001, 11002, 11003, 11004, 11005, 11006, 11007, 11008, 11009, 11010,
                          11011 }) do
        local row = PembaStore.GetStoreItem(id)
        if row and row.GO_active then shownRows = shownRows + 1 end
    end
    return shownRows
end

drive.tap("Map/Bottom/Shop")
settle()
assert(isOpen("Store"), "the store did not open")
assert(rowsShown() == 6, "the short list shows " .. rowsShown() .. " rows")
picture("store-short")

-- Each offer's button shows its price, and a badge the saving that the price makes against the smallest offer of
-- coins ($0.99 for 500), boosters counted at 150 coins, rounded down to 5%: 1100 coins at $1.99 would be $2.18.
local OFFERS = {
    { "coins_500", "$0.99" }, { "coins_1100", "$1.99", "-5%" }, { "coins_3000", "$4.99", "-15%" },
    { "coins_6500", "$9.99", "-20%" }, { "coins_14000", "$19.99", "-25%" }, { "no_ads", "$2.99" },
    { "pack_piggy_bank", "$0.99", "-35%" }, { "pack_starter", "$1.99", "-30%" }, { "pack_explorer", "$4.99", "-30%" },
    { "pack_champion", "$9.99", "-45%" }, { "pack_legend", "$19.99", "-55%" },
}
local storeRows = Qgui.Store.gameObject:GO_Find("Body/Scroll/View/List")
for _, offer in ipairs(OFFERS) do
    local row = storeRows:GO_Find(offer[1])
    local buy = row:GO_Find("Buy")
    local price = (buy:GO_GetFontString("Text") or buy:GO_GetFontString("Price/Text")).text
    assert(price == offer[2], ("%s shows %s, not its price %s"):format(offer[1], price, offer[2]))
    local badge = row:GO_Find("Discount") or row:GO_Find("Buy/Discount")
    local shownBadge = badge and badge.GO_active and badge:GO_GetFontString("Text").text or nil
    assert(shownBadge == offer[3], ("%s shows the badge %s"):format(offer[1], tostring(shownBadge)))
end

-- A video pays its coins once, with a toast that says how many, and the next waits ten minutes.
local free = storeRows:GO_Find("cost-pack-11000")
local beforeVideo = Progress.Count("coins")
drive.tap("Store/Body/Scroll/View/List/cost-pack-11000/Buy")
drive.wait("ADMOB_REWARD_GET", 10)
settle()
assert(Progress.Count("coins") == beforeVideo + 50, "a video did not pay its 50 coins")
-- Its reward may come once the store has closed, so the toast says what it paid.
assert(isOpen("Toast") and Qgui.Toast.u_text.text:find("50"), "the toast of a video does not say what it paid")
assert(free:GO_GetFontString("Detail").text:find("10"), "the row does not say when the next video comes")
drive.tap("Store/Body/Scroll/View/List/cost-pack-11000/Buy")
drive.frames(120)
assert(Progress.Count("coins") == beforeVideo + 50, "a second video paid at once")
picture("store-video-waits")

-- A row's own button buys its offer: the simulated purchase answers a moment later and the coins arrive.
local coinsBefore = Progress.Count("coins")
drive.tap("Store/Body/Scroll/View/List/coins_500/Buy")
drive.wait("IAP_RST_OK", 5)
settle()
assert(Progress.Count("coins") == coinsBefore + 500, "the 500 coins did not arrive")
drive.tap("Store/Body/Scroll/View/List/cost-pack-92000/more")
settle()
assert(rowsShown() == 14, "the full list shows " .. rowsShown() .. " rows")
picture("store-full")

-- A real drag scrolls the long list up towards its button row.
local storeList = Qgui.Store.gameObject:GO_Find("Body/Scroll/View/List")
local _, top = storeList:GO_GetPosition()
Screens.drag(360, 300, 600, 10)
settle()
local _, scrolled = storeList:GO_GetPosition()
assert(scrolled > top + 300, "the long list did not scroll")
picture("store-scrolled")
drive.tap("Store/Body/Header/Close")
settle()
assert(not isOpen("Store"), "the store did not close")

-- Opened again, the store starts from the short list.
drive.tap("Map/Bottom/Shop")
settle()
assert(rowsShown() == 6, "a new store did not start short")
drive.tap("Store/Body/Header/Close")
settle()
