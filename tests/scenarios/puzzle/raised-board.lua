-- A board taller than the screen is raised until its lowest row shows, so that its top rows lie behind the top of the
-- screen. A shot up the free side of it flies on to the top row, which holds it: it does not stop at the edge of the
-- screen in a cell that hangs from nothing, where it would fall and cost a shot for nothing.

local ROWS = 13
local RED, GREEN, BLUE = 0, 1, 2

-- Greens and blues on the right, no two of a colour side by side in a row, and one red at the bottom for the shooter.
local items = {}
for y = 0, ROWS - 1 do
    local width = y % 2 == 0 and 10 or 9
    for x = 7, width - 1 do
        local c = (x == width - 1 and y == 0) and RED or (x + y) % 2 == 0 and GREEN or BLUE
        items[#items + 1] = ('{"x": %d, "y": %d, "c": %d, "t": 0}'):format(x, y, c)
    end
end
local LEVEL = ('{"bubbles": [%s], "boardCondition": {"color": [0, 1, 2], "startColor": [0, 0],'
    .. ' "starScore": [100, 200, 300], "moveCount": 10}}'):format(table.concat(items, ", "))

local function count(list, test)
    local n = 0
    for _, b in ipairs(list) do
        if test(b) then n = n + 1 end
    end
    return n
end

drive.play(LEVEL)
local before = drive.board()
-- A free cell low on the left: the shot flies past it, up the free columns.
drive.shoot(2, 8)
drive.frames(120)
local after = drive.board()
assert(after.moves == before.moves - 1, after.moves)
assert(#after.bubbles == #before.bubbles + 1, ("%d bubbles, were %d"):format(#after.bubbles, #before.bubbles))
assert(count(after.bubbles, function(b) return b.y == 0 and b.x < 7 and b.c == RED end) == 1,
    "the shot is not in the top row")
