-- A finger that rests on its aim fires along it: only an aim younger than a lift's slip is taken back. The finger
-- comes down straight above the shooter, then moves to the side and rests there, as a mouse that jumps does.

-- A row of reds and greens in turn, which one shot under it never bursts.
local row = {}
for x = 0, 9 do row[#row + 1] = ('{"x": %d, "y": 0, "c": %d, "t": 0}'):format(x, x % 2) end
local LEVEL = ('{"bubbles": [%s], "boardCondition": {"color": [0, 1], "startColor": [0, 1, 0],'
    .. ' "starScore": [100, 200, 300], "moveCount": 5}}'):format(table.concat(row, ", "))
local SIDE_DEGREES = 105
local REST_FRAMES = 30

local function newBubble(before, after)
    local seen = {}
    for _, b in ipairs(before) do seen[b.x .. "," .. b.y] = true end
    for _, b in ipairs(after) do
        if not seen[b.x .. "," .. b.y] then return ("%d,%d"):format(b.x, b.y) end
    end
    error("the shot left no bubble on the board")
end

local function waitTurn()
    for _ = 1, 600 do
        if drive.turnEnded() then return end
        drive.frames(1)
    end
    error("the turn did not end")
end

-- Where a shot straight at the side angle parks.
drive.play(LEVEL)
local before = drive.board().bubbles
drive.shoot(SIDE_DEGREES)
local direct = newBubble(before, drive.board().bubbles)

-- The same aim reached by a move that then rests.
drive.play(LEVEL)
before = drive.board().bubbles
local upX, upY = drive.aimSpot(90)
local sideX, sideY = drive.aimSpot(SIDE_DEGREES)
drive.touch("down", upX, upY)
drive.frames(10)
drive.touch("move", sideX, sideY)
drive.frames(REST_FRAMES)
drive.touch("up", sideX, sideY)
drive.frames(1)
waitTurn()
local rested = newBubble(before, drive.board().bubbles)
assert(rested == direct, ("a shot aimed at %d degrees and held there parked at %s, not at %s"):format(
    SIDE_DEGREES, rested, direct))
