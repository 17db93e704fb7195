-- A booster that no level has brought in yet says at which level it opens: its button in play, its offer in the
-- shop, its slot in a bundle and its segment of the lucky spin's wheel. Once open, coins buy one at a time. With real taps.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local settle, isOpen = Screens.settle, Screens.isOpen

local PRICE = 150

local function toast()
    return isOpen("Toast") and Qgui.Toast.u_text.text or nil
end

drive.frames(150)
drive.play(5)
drive.tap("Play/Bottom/Items/Bomb")
settle()
assert(toast() == Text.Get("play.LOCKED_BOMB", 27), "the locked bomb says " .. tostring(toast()))
Frame.Close("Toast")

Nav.Go("map")
drive.wait("SCENE_LOAD_FINISHED")
settle()
local store
local function openShop()
    drive.tap("Map/Bottom/Shop")
    Screens.waitFor(function() return PembaStore.GetStoreItem(92000) end, "the shop has no rows")
    settle()
    store = Qgui.Store
end
openShop()
local function offerText(item)
    return store["u_" .. item]:GO_GetFontString("Text").text
end
local function slotText(slot)
    return store.gameObject:GO_Find(("Body/Scroll/View/List/pack_explorer/Item-%d/TEXT"):format(slot)):GO_GetFontString().text
end
assert(offerText("bomb") == Text.Get("store.FROM_LEVEL", 27), "the shop's bomb says " .. offerText("bomb"))
assert(slotText(1) == Text.Get("store.FROM_LEVEL", 27), "the bundle's bomb says " .. slotText(1))

local coins, bombs = Progress.Count("coins"), Progress.Count("bomb")
drive.tap("Store/Body/Boosters/Bomb")
settle()
assert(Progress.Count("coins") == coins and Progress.Count("bomb") == bombs, "a locked bomb was sold")
assert(toast() == Text.Get("play.LOCKED_BOMB", 27), "the shop's locked bomb says " .. tostring(toast()))

-- Level 26 won: the bomb is of use on level 27, which the player can now play.
Progress.RecordClear(26, 1, 0)
drive.tap("Store/Body/Header/Close")
settle()
openShop()
assert(offerText("bomb") == Text.Number(PRICE), "the open bomb says " .. offerText("bomb"))
assert(slotText(1) == "x3" and offerText("rocket") == Text.Get("store.FROM_LEVEL", 37), "the shop did not follow")
coins = Progress.Count("coins")
drive.tap("Store/Body/Boosters/Bomb")
settle()
assert(Progress.Count("coins") == coins - PRICE and Progress.Count("bomb") == bombs + 1, "coins did not buy a bomb")

-- Too few coins buy nothing.
Progress.Add("coins", PRICE - 1 - Progress.Count("coins"))
drive.tap("Store/Body/Boosters/Bomb")
settle()
assert(Progress.Count("coins") == PRICE - 1 and Progress.Count("bomb") == bombs + 1, "too few coins bought a bomb")
assert(toast() == Text.Get("store.TOO_FEW_COINS"), "too few coins say " .. tostring(toast()))

-- The wheel offers every booster; the bomb, that level 27 brings in, says how many, and the rocket from which level.
drive.tap("Store/Body/Header/Close")
settle()
drive.tap("Map/Bottom/Wheel")
settle()
assert(isOpen("LuckySpin"), "the lucky spin did not open")
local wheel, shown = Qgui.LuckySpin.gameObject, {}
for segment = 1, 8 do
    local item = LuckySpinPopup.GetSegment(wheel, segment)
    shown[item] = wheel:GO_Find(("Body/Wheel/Circle/coinItem-%d/TEXT"):format(segment)):GO_GetFontString().text
end
assert(shown.Bomb == "x1" and shown.Rainbow == "x1", "the wheel's open boosters say " .. shown.Bomb .. ", " .. shown.Rainbow)
assert(shown.Rocket == Text.Get("store.FROM_LEVEL", 37), "the wheel's rocket says " .. shown.Rocket)
