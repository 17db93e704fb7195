-- The sample game's lucky spin with real taps and keys: a spin cut off by a kill keeps its prize as well as its price;
-- the wheel takes its time, and neither a tap on it nor back lands it sooner; the icon at the top says how much the
-- prize adds; back after the prize hands it out and closes at once. Pictures go to SCREENSHOTS when it is set.
-- drive: --language en_us
-- drive: --language en_us

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local run, settle, picture, isOpen = Screens.run, Screens.settle, Screens.picture, Screens.isOpen

local ITEMS = { Coin = "coins", Rocket = "rocket", Bomb = "bomb", Rainbow = "rainbow" }
local SPIN_COINS = Tables.Define(528)
-- The run after the kill learns from this file what the wheel drew.
local DRAWN = "spin-drawn.txt"
-- A spin lasts ten seconds, whatever is pressed.
local SPIN_SECONDS = 10

local function popup()
    return Qgui.LuckySpin.gameObject
end

local function openSpin()
    drive.tap("Map/Bottom/Wheel")
    settle()
    assert(isOpen("LuckySpin"), "the lucky spin did not open")
end

-- The stop takes the price; answers what the wheel drew.
local function spin()
    local coins = Progress.Count("coins")
    drive.tap("LuckySpin/Body/Stop")
    assert(Progress.Count("coins") == coins - SPIN_COINS, "a spin did not cost its price")
    local item, count = LuckySpinPopup.GetForceReward(popup())
    assert(ITEMS[item] and count > 0, "the wheel drew nothing")
    return ITEMS[item], count
end

-- Opens the spin and stops it; answers what the wheel drew and how many of it the player had before.
local function openAndSpin()
    openSpin()
    local item, count = spin()
    return item, count, Progress.Count(item)
end

drive.frames(150)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()

if run == 1 then
    local item, count, before = openAndSpin()
    local file = assert(io.open(DRAWN, "w"))
    file:write(("%s %d %d %d\n"):format(item, count, before, Progress.Count("coins")))
    file:close()
    drive.frames(120)
    -- Killed while the wheel turns: nothing after this point runs.
    os.exit(0)
end

-- The kill took the price and kept the prize.
local item, count, before, coinsAfterPrice = assert(io.open(DRAWN)):read("*a"):match("(%a+) (%d+) (%d+) (%d+)")
count, before, coinsAfterPrice = tonumber(count), tonumber(before), tonumber(coinsAfterPrice)
if item == "coins" then
    assert(Progress.Count("coins") == coinsAfterPrice + count, "the coins of a spin cut off by a kill were lost")
else
    assert(Progress.Count(item) == before + count, "the " .. item .. " of a spin cut off by a kill was lost")
    assert(Progress.Count("coins") == coinsAfterPrice, "the coins changed after the kill")
end

-- A tap on the wheel does not land it sooner; once it has landed the top icon says what the prize adds. Nothing is
-- paid before the wheel hands the prize out.
item, count, before = openAndSpin()
drive.frames(60)
local x, y = drive.locate("LuckySpin/Body/Wheel/Disc")
drive.touch("down", x, y)
drive.frames(2)
drive.touch("up", x, y)
drive.frames(60)
local landed = false
for _, event in ipairs(drive.events()) do landed = landed or event[1] == "VELDRANE_LUCKYSPIN_GAINITEM" end
assert(not landed, "a tap on the wheel landed it")
drive.wait("VELDRANE_LUCKYSPIN_GAINITEM", SPIN_SECONDS)
settle()
assert(Qgui.LuckySpin.u_prize.text == "+" .. count, "the top icon does not say what the prize adds")
picture("spin-landed")
assert(Progress.Count(item) == before, "the prize was shown as paid before it was handed out")

-- Back after the prize hands it out and closes at once.
drive.key("Escape")
assert(not isOpen("LuckySpin"), "back after the prize did not close the lucky spin")
assert(Progress.Count(item) == before + count, "back after the prize lost it")

-- Back during a spin neither lands it nor closes the popup before its prize is shown; Claim then hands it out once.
item, count, before = openAndSpin()
drive.frames(60)
drive.key("Escape")
drive.frames(60)
assert(isOpen("LuckySpin"), "back during a spin closed the popup before its prize was shown")
drive.wait("VELDRANE_LUCKYSPIN_GAINITEM", SPIN_SECONDS)
drive.wait("VELDRANE_LUCKYSPIN_CLAIM")
drive.tap("LuckySpin/Body/Claim")
drive.wait("VELDRANE_LUCKYSPIN_ONEMORE")
assert(Progress.Count(item) == before + count, "Claim did not hand the prize out once")
drive.tap("LuckySpin/Body/Header/Close")
settle()
assert(not isOpen("LuckySpin"), "the close button did not close the lucky spin")
assert(Progress.Count(item) == before + count, "closing paid the prize twice")
