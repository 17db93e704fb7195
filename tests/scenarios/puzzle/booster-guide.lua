-- While a loaded booster aims, the cells that it would hit are outlined, a wooden or icy block in its own shape. Each
-- shape's outline is in the package: aiming over every one of them logs no error.

local WOOD, ICE = 10, 1
local BOMB_STOCK = 1
-- Played as a level past the one that brings in the bomb.
local INDEX = 104

-- Wood shapes 0, 2 and 3 and ice shapes 0 to 2 in a row under a red ceiling, in file rows (from the bottom).
local LEVEL = [[{"bubbles": [
    {"x": 0, "y": 3, "c": 0}, {"x": 1, "y": 3, "c": 0}, {"x": 2, "y": 3, "c": 0}, {"x": 3, "y": 3, "c": 0},
    {"x": 4, "y": 3, "c": 0}, {"x": 5, "y": 3, "c": 0}, {"x": 6, "y": 3, "c": 0}, {"x": 7, "y": 3, "c": 0},
    {"x": 8, "y": 3, "c": 0}, {"x": 9, "y": 3, "c": 0},
    {"x": 0, "y": 2, "c": 0, "t": %d}, {"x": 2, "y": 2, "c": 2, "t": %d}, {"x": 5, "y": 2, "c": 0, "t": %d},
    {"x": 6, "y": 2, "c": 1, "t": %d}, {"x": 8, "y": 2, "c": 2, "t": %d}],
  "covers": [], "boardCondition": {"color": [0, 1], "startColor": [1, 1], "starScore": [100, 200, 300],
  "moveCount": 10}}]]

drive.logs()
drive.play(LEVEL:format(WOOD, WOOD, ICE, ICE, ICE), { index = INDEX, bomb = BOMB_STOCK })
drive.tap("Play/Bottom/Items/Bomb")
drive.frames(30)
assert(drive.board().shooter.t == 7, "the bomb did not load")

-- Drawn from the lowest row, each cell of the row below the blocks brings one or two of them into the blast.
for x = 0, 9 do
    local sx, sy = drive.aimSpot(x, 2)
    drive.touch(x == 0 and "down" or "move", sx, sy)
    drive.frames(3)
end
drive.touch("move", drive.aimSpot(9, 2))
drive.frames(3)
for _, entry in ipairs(drive.logs()) do
    assert(entry.level ~= "error", "aiming logged: " .. entry.text)
end
