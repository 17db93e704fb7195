-- A screen's number is what it pays. A lucky spin opened and stopped while the map leaves never lands, and its prize
-- is left owed: the next scene hands it out with a toast that says so, and the clear dialog of the next level shows
-- exactly what the clear pays, with nothing of the prize in it. With real taps, on a board of the scenario's own.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local settle, isOpen, waitFor = Screens.settle, Screens.isOpen, Screens.waitFor

local SPIN_COINS = Tables.Define(528)
local ITEMS = { coins = "COINS", bomb = "BOMB", rocket = "ROCKET", rainbow = "RAINBOW" }
local LEVEL = '{"bubbles": [{"x": 0, "y": 0, "c": 0, "t": 0}, {"x": 1, "y": 0, "c": 0, "t": 0}],'
    .. ' "boardCondition": {"color": [0], "startColor": [0], "starScore": [20, 1000, 2500], "moveCount": 6}}'

local function tapAt(x, y)
    drive.touch("down", x, y)
    drive.frames(2)
    drive.touch("up", x, y)
end

local function isShown(text)
    for _, shown in ipairs(drive.texts()) do
        if shown == text then return true end
    end
    return false
end

drive.frames(150)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()

-- Start, and the wheel while the map fades out; the spin is stopped before the play screen comes.
local before = { coins = Progress.Count("coins") }
for item in pairs(ITEMS) do before[item] = Progress.Count(item) end
local startX, startY = drive.locate("Map/Bottom/Start")
local wheelX, wheelY = drive.locate("Map/Bottom/Wheel")
tapAt(startX, startY)
drive.frames(1)
tapAt(wheelX, wheelY)
waitFor(function() return isOpen("LuckySpin") end, "the lucky spin did not open while the map left", 30)
tapAt(drive.locate("LuckySpin/Body/Stop"))
drive.frames(1)
local item, count = LuckySpinPopup.GetForceReward(Qgui.LuckySpin.gameObject)
item = ({ Coin = "coins", Bomb = "bomb", Rocket = "rocket", Rainbow = "rainbow" })[item]
assert(item, "the spin drew no prize")
drive.wait("SCENE_LOAD_FINISHED")
drive.frames(10)

-- The play screen hands the prize out, and a toast says what it is.
local text = item == "coins" and ("You won %d coins!"):format(count) or ("You won a %s!"):format(item)
assert(isShown(text), "no toast said what the spin that never landed paid: " .. text)
local spent = item == "coins" and SPIN_COINS - count or SPIN_COINS
assert(Progress.Count("coins") == before.coins - spent, "the coins are not the price and the prize of the spin")
if item ~= "coins" then assert(Progress.Count(item) == before[item] + count, "the spin's " .. item .. " was not paid") end

-- The clear dialog shows what the clear pays, and the coins rise by just that.
waitFor(function() return Nav.Current() == "play" end, "the play screen did not open")
drive.loadLevel(LEVEL)
Screens.untilPlayable()
local coins = Progress.Count("coins")
drive.shoot(0, 1)
waitFor(function() return isOpen("Cleared") end, "the clear dialog did not open", 600)
settle()
local shown = tonumber(((Screens.clearedCoins() or ""):gsub("%D", ""))) or 0
assert(shown > 0, "the first clear showed no coins")
assert(Progress.Count("coins") - coins == shown,
    ("the clear dialog shows +%d, and the coins rose by %d"):format(shown, Progress.Count("coins") - coins))
