-- The shooter keeps its place on the screen however far the board reaches down: shots straight up on level 3 stack a
-- column until the bubbles reach below the board's area and the board moves up out of their way, the level runs out of
-- shots, and "Continue" brings it back; the shooter, its next bubble and its launcher never move.

local CONTINUE_COINS = 120

drive.frames(150)
drive.play(3)
local play = Qgui.Play

local function screenY(path)
    return Qgui.WorldToScreenPoint(play.gameObject:GO_Find(path).GO_worldPoint).y
end

local PARTS = { "Current", "Next", "Swap" }
local function shooterPlace()
    local place = {}
    for _, part in ipairs(PARTS) do place[part] = screenY("Puzzle/Base/Shooter/" .. part) end
    place.Launcher = screenY("Puzzle/Base/Recycle")
    return place
end

local start = shooterPlace()
local stage = play.gameObject:GO_Find("Puzzle/Stage")
local _, stageStart = stage:GO_GetPosition()
local function holdsItsPlace(when)
    for part, y in pairs(shooterPlace()) do
        assert(y == start[part], ("%s, the shooter's %s is at y %d, not %d"):format(when, part, y, start[part]))
    end
end

local boardMoved = false
while drive.board().moves > 0 do
    drive.shoot(90)
    local _, stageY = stage:GO_GetPosition()
    boardMoved = boardMoved or stageY ~= stageStart
    holdsItsPlace(("with %d moves left"):format(drive.board().moves))
end
assert(boardMoved, "the column never reached below the board's area")

drive.wait("VELDRANE_PUZZLE_FAIL")
drive.frames(60)
Progress.Add("coins", CONTINUE_COINS)
drive.tap("Failed/Body/Buy")
drive.frames(90)
assert(drive.board().state == "PLAY" and drive.board().moves > 0, "Continue did not bring the level back")
holdsItsPlace("after Continue")
drive.shoot(60)
holdsItsPlace("after a shot past Continue")
