-- A double tap on a dialog's button over the board is one tap: its second touch lands where the closed dialog was and
-- never becomes a shot. Continue takes its coins once and gives all of its shots; "Play on" costs no shot. Nor does a
-- touch that comes down on the question in the very frame in which another finger lifts from "Play on".

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local isOpen = Screens.isOpen
local CONTINUE_COINS, EXTRA_MOVES = 120, 5
-- A real double tap: the second touch comes a tenth of a second after the first is lifted.
local TAP_FRAMES, GAP_FRAMES = 2, 6

local function doubleTap(path)
    local x, y = drive.locate(path)
    drive.touch("down", x, y)
    drive.frames(TAP_FRAMES)
    drive.touch("up", x, y)
    drive.frames(GAP_FRAMES)
    drive.touch("down", x, y)
    drive.frames(TAP_FRAMES)
    drive.touch("up", x, y)
    drive.frames(120)
end

-- Level 1 from the map, as a player plays it, so that Continue has a price.
drive.frames(150)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
drive.frames(30)
drive.tap("Map/Bottom/Start")
Screens.untilPlayable()
-- Up and to the left, under bubbles of other colours, until the shots run out.
while drive.board().moves > 0 do drive.shoot(150) end
drive.wait("VELDRANE_PUZZLE_FAIL")
drive.frames(40)
assert(isOpen("Failed"), "no fail dialog")

local coins = Progress.Count("coins")
doubleTap("Failed/Body/Buy")
local board = drive.board()
assert(board.state == "PLAY", "the level did not go on")
assert(board.moves == EXTRA_MOVES, ("a double tap on Continue left %d of its %d shots"):format(board.moves, EXTRA_MOVES))
assert(Progress.Count("coins") == coins - CONTINUE_COINS, "Continue did not take its price once")

drive.key("Escape")
drive.frames(30)
assert(isOpen("Confirm"), "Escape did not ask")
doubleTap("Confirm/Body/No")
assert(not isOpen("Confirm"), "Play on did not close the question")
assert(drive.board().moves == EXTRA_MOVES, "a double tap on Play on fired a shot")

-- One finger leaves "Play on" as the next comes down, on the question's close button or on the board under it: the
-- tap of the first closes the question before the second is looked at.
local function handOver(spot)
    local noX, noY = drive.locate("Confirm/Body/No")
    local x, y = spot.at()
    drive.touch("down", noX, noY)
    drive.frames(TAP_FRAMES)
    drive.touch("up", noX, noY)
    drive.touch("down", x, y)
    drive.frames(TAP_FRAMES)
    drive.touch("up", x, y)
    drive.frames(120)
end
local spots = {
    { name = "the close button", at = function() return drive.locate("Confirm/Body/Header/Close") end },
    { name = "the board", at = function() return drive.aimSpot(90) end },
}
for _, spot in ipairs(spots) do
    drive.key("Escape")
    drive.frames(30)
    assert(isOpen("Confirm"), "Escape did not ask")
    handOver(spot)
    assert(not isOpen("Confirm"), "Play on did not close the question")
    assert(drive.board().moves == EXTRA_MOVES, ("a touch on %s as Play on was let go fired a shot"):format(spot.name))
end

-- Later touches aim as ever.
drive.shoot(90)
assert(drive.board().moves == EXTRA_MOVES - 1, "a shot after the dialogs took no move")
