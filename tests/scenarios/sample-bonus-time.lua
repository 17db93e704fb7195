-- A level of the sample game is won once its board is clear: the clear is saved before the bonus starts, and survives
-- the game being killed during it; back and pause during the bonus hurry it to the result instead of offering to throw
-- the win away; the "Bonus time!" ribbon shows during the bonus and goes with its level. With real taps and keys.
-- Pictures go to SCREENSHOTS when it is set.
-- drive: --language en_us
-- drive: --language en_us

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local run, settle, picture, isOpen = Screens.run, Screens.settle, Screens.picture, Screens.isOpen

-- Level 1 deals its start colours, green, red and blue, whatever the seed: these screen points clear it in three shots.
local LEVEL_1_SHOTS = { { 222, 884 }, { 222, 1002 }, { 426, 1002 } }
local TURN_FRAMES = 150
-- The banner comes first, then the ribbon.
local RIBBON_SECONDS = 3

-- Every shot but the last, each to the end of its turn; the last is left in flight.
local function clearLevel1()
    for shot, point in ipairs(LEVEL_1_SHOTS) do
        Screens.shoot(unpack(point))
        if shot < #LEVEL_1_SHOTS then drive.frames(TURN_FRAMES) end
    end
end

local function ribbon()
    return Qgui.Play.u_ribbon
end

local function framesUntil(test, seconds, what)
    for _ = 1, seconds * 60 do
        if test() then return end
        drive.frames(1)
    end
    error(what, 2)
end

-- A tutorial's overlay takes a tap; then the level is ready for its first shot.
local function untilPlayable()
    framesUntil(function()
        if Qgui.Play and Qgui.Play.u_tutorial.GO_active then drive.tap("Play/Tutorial/Shade") end
        return Qgui.Play ~= nil and Qgui.Play.started
    end, 30, "the level did not become playable")
    drive.frames(30)
end

-- The bubbles that the shooter still holds, on show.
local function shooterBubbles()
    local count = 0
    for _, path in ipairs({ "Puzzle/Base/Shooter/Bubbles", "Puzzle/Base/Shooter/Current/Bob" }) do
        local holder = Qgui.Play.gameObject:GO_Find(path)
        for place = 0, holder.GO_childCount - 1 do
            local child = holder:GO_GetChild(place)
            if child.GO_active and child:GO_GetComponent("BubbleWidget") then count = count + 1 end
        end
    end
    return count
end

-- Back or pause during the bonus ends it at once with the clear dialog, and asks nothing; what the bonus would still
-- have used goes as it goes at the bonus's own end, and nothing of the board is left behind the dialog.
local function hurryBonus(press, what)
    press()
    assert(not isOpen("Confirm"), what .. " during the bonus offered to throw the win away")
    drive.wait("VELDRANE_PUZZLE_CLEARED", 1)
    settle()
    assert(isOpen("Cleared"), what .. " during the bonus did not end it with the clear dialog")
    local left = shooterBubbles()
    assert(left == 0, ("%s during the bonus left %d of the shooter's bubbles on the screen"):format(what, left))
    assert(#drive.board().bubbles == 0, what .. " during the bonus left bubbles on the board")
end

if run == 1 then
    drive.frames(2 * TURN_FRAMES)
    drive.tap("Backstage.glue/Play")
    drive.wait("SCENE_LOAD_FINISHED")
    settle()
    drive.tap("Map/Bottom/Start")
    untilPlayable()
    clearLevel1()
    drive.wait("VELDRANE_PUZZLE_CLEARSTART", 10)
    assert(Progress.IsCleared(1), "the clear was not saved when the board cleared")
    -- Killed in the middle of the bonus: nothing after this point runs.
    os.exit(0)
end

-- The kill kept the win, and the level after it is open.
assert(Progress.IsCleared(1) and Progress.IsUnlocked(2), "the clear did not survive a kill during the bonus")
local stars = Progress.Stars(1)

drive.frames(2 * TURN_FRAMES)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Map/Scroll/View/List/MapPage/RADIO-1")
untilPlayable()

-- The ribbon shows during the bonus, and Escape hurries the bonus to its end; the clear dialog says what the save
-- holds, and stars never go down.
clearLevel1()
drive.wait("VELDRANE_PUZZLE_CLEARSTART", 10)
framesUntil(function() return ribbon().GO_active end, RIBBON_SECONDS, "no bonus ribbon")
picture("bonus-ribbon")
hurryBonus(function() drive.key("Escape") end, "Escape")
assert(Progress.Stars(1) >= stars, "the stars of level 1 went down")
local shown = tonumber((Qgui.Cleared.u_score.text:gsub("%D", "")))
assert(Progress.BestScore(1) >= shown, "the save does not hold the score shown")

-- Next plays level 2 on the same screen, without the ribbon of level 1.
drive.tap("Cleared/Body/Next")
untilPlayable()
assert(not ribbon().GO_active, "the bonus ribbon of level 1 stayed on through level 2")
picture("next-level")
-- Outside a bonus, back still asks before it throws an attempt away.
drive.key("Escape")
settle()
assert(isOpen("Confirm"), "Escape in the middle of a level did not ask")
drive.tap("Confirm/Body/No")
settle()

-- The pause button hurries the bonus too; a question to leave that was open when the board cleared is taken away.
drive.key("Escape")
settle()
drive.tap("Confirm/Body/Yes")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Map/Scroll/View/List/MapPage/RADIO-1")
untilPlayable()
clearLevel1()
drive.key("Escape")
assert(isOpen("Confirm"), "Escape with a shot in flight did not ask")
drive.wait("VELDRANE_PUZZLE_CLEARSTART", 10)
assert(not isOpen("Confirm"), "the question to leave stayed open over a won level")
hurryBonus(function() drive.tap("Play/Top/Pause") end, "the pause button")
assert(Progress.IsCleared(1) and Progress.Stars(1) >= stars, "a clear of level 1 was lost")
