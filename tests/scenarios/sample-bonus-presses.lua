-- A won level gives what its whole bonus gives, whatever is pressed when: back or pause at any moment from the last
-- shot to the bonus's end, the clear's start and its banner included, leads to the clear dialog with the stars and
-- coins of the whole bonus; and a kill a third of a second into the bonus keeps those stars and coins, which the next
-- start hands out with a toast that says so. With real taps and keys, on a board of the scenario's own.
-- drive: --language en_us
-- drive: --language en_us

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local run, settle, isOpen, waitFor = Screens.run, Screens.settle, Screens.isOpen, Screens.waitFor

-- Two reds and a red shot under them: 30 points and one star at the clear, with five moves left. Each move left is
-- worth 500, so the second star comes with the second bonus bubble and the third only with the last one.
local LEVEL = '{"bubbles": [{"x": 0, "y": 0, "c": 0, "t": 0}, {"x": 1, "y": 0, "c": 0, "t": 0}],'
    .. ' "boardCondition": {"color": [0], "startColor": [0], "starScore": [20, 1000, 2500], "moveCount": 6}}'
local STARS = 3
-- A first clear pays 20 coins and 10 for each star.
local COINS = 20 + 10 * STARS
local KILLED = "bonus-killed.txt"
local KILL_FRAMES = 20
local CLEAR_FRAMES = 600

local function press(how)
    if how == "Escape" then drive.key("Escape") else drive.tap("Play/Top/Pause") end
end

-- Plays the scenario's board as level `index` of the player's own progress, and fires the shot that clears it.
local function clearShot(index)
    Nav.Play(index)
    waitFor(function() return Nav.Current() == "play" end, "the play screen did not open")
    drive.loadLevel(LEVEL)
    Screens.untilPlayable()
    local x, y = drive.aimSpot(0, 1)
    drive.touch("down", x, y)
    drive.frames(3)
    drive.touch("up", x, y)
    drive.events()
end

-- Frames until the clear starts; an error when it does not.
local function untilClearStart()
    for frame = 1, CLEAR_FRAMES do
        drive.frames(1)
        for _, event in ipairs(drive.events()) do
            if event[1] == "VELDRANE_PUZZLE_CLEARSTART" then return frame end
        end
    end
    error("the board did not clear")
end

local shownCoins = Screens.clearedCoins

-- The clear dialog is on show, alone, with the stars and coins of the whole bonus, and the save holds them.
local function checkCleared(index, coins, what)
    waitFor(function() return isOpen("Cleared") end, what .. " did not lead to the clear dialog", CLEAR_FRAMES)
    settle()
    assert(Dialog.Top() == Qgui.Cleared, what .. ": a dialog is open over the clear dialog")
    assert(Qgui.Cleared.result.stars == STARS, ("%s: the dialog shows %d stars"):format(what, Qgui.Cleared.result.stars))
    assert(shownCoins() == "+" .. COINS, ("%s: the dialog shows %s coins"):format(what, tostring(shownCoins())))
    assert(Progress.Stars(index) == STARS, ("%s: %d stars saved"):format(what, Progress.Stars(index)))
    local paid = Progress.Count("coins") - coins
    assert(paid == COINS, ("%s: the clear paid %d coins"):format(what, paid))
end

if run == 2 then
    -- The kill kept the stars of the whole bonus, and this start hands their coins out with a toast that says so.
    drive.frames(10)
    assert(Progress.Stars(20) == STARS, ("a kill during the bonus kept %d stars"):format(Progress.Stars(20)))
    local coins = tonumber(assert(io.open(KILLED)):read("*l"))
    assert(Progress.Count("coins") == coins + COINS, "the coins of a clear cut off by a kill were not handed out")
    local said = false
    for _, text in ipairs(drive.texts()) do said = said or text == ("Level 20 cleared: %d coins for you!"):format(COINS) end
    assert(said, "no toast said what the clear cut off by the kill paid")
    return
end

drive.frames(150)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()

-- Left alone, the bonus ends by itself; its length places the presses.
local coins = Progress.Count("coins")
clearShot(2)
local shotToClear = untilClearStart()
local bonusFrames = 0
local function isCleared(event) return event[1] == "VELDRANE_PUZZLE_CLEARED" end
repeat
    drive.frames(1)
    bonusFrames = bonusFrames + 1
    local ended = false
    for _, event in ipairs(drive.events()) do ended = ended or isCleared(event) end
until ended or bonusFrames > CLEAR_FRAMES
checkCleared(2, coins, "the bonus left alone")

-- Frames after the shot, or after the clear's start: in flight, bursting, at the clear's start, its banner, the
-- ribbon, the bonus bubbles, and the last frames, where a tap that began in the bonus ends after it.
local moments = {
    { after = "shot", frames = 0 }, { after = "shot", frames = shotToClear - 6 },
    { after = "clear", frames = 0 }, { after = "clear", frames = 1 }, { after = "clear", frames = 30 },
    { after = "clear", frames = 70 }, { after = "clear", frames = 95 }, { after = "clear", frames = 120 },
    { after = "clear", frames = 150 }, { after = "clear", frames = bonusFrames - 8 },
    { after = "clear", frames = bonusFrames - 3 }, { after = "clear", frames = bonusFrames - 2 },
}
for place, moment in ipairs(moments) do
    local how = place % 2 == 1 and "Escape" or "pause"
    local what = ("%s %d frames after the %s"):format(how, moment.frames, moment.after)
    local index = place + 2
    coins = Progress.Count("coins")
    clearShot(index)
    if moment.after == "clear" then untilClearStart() end
    drive.frames(moment.frames)
    press(how)
    checkCleared(index, coins, what)
end

-- Killed a third of a second into the bonus: nothing after this point runs.
coins = Progress.Count("coins")
clearShot(20)
untilClearStart()
local file = assert(io.open(KILLED, "w"))
file:write(coins, "\n")
file:close()
drive.frames(KILL_FRAMES)
os.exit(0)
