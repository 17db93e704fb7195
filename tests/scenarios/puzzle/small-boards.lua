-- Small boards, shot with real touches: cells, score and events worked out by hand.

local function level(bubbles, colors, startColor, moves)
    local items = {}
    for _, b in ipairs(bubbles) do
        items[#items + 1] = ('{"x": %d, "y": %d, "c": %d, "t": %d}'):format(b[1], b[2], b[3], b[4] or 0)
    end
    return ('{"bubbles": [%s], "boardCondition": {"color": [%s], "startColor": [%s], "starScore": [100, 200, 300],'
        .. ' "moveCount": %d}}'):format(table.concat(items, ", "), table.concat(colors, ", "),
        table.concat(startColor, ", "), moves)
end

local function cells(list)
    local texts = {}
    for _, b in ipairs(list) do texts[#texts + 1] = ("%d,%d:%d/%d"):format(b.x, b.y, b.c, b.t) end
    return table.concat(texts, " ")
end

-- Three reds burst: the shot at (0,1) and the two of row 0. The greens stay, and 30 points are credited.
drive.play(level({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 1 }, { 3, 0, 1 } }, { 0, 1 }, { 0, 1 }, 5))
drive.shoot(0, 1)
drive.frames(120)
local board = drive.board()
assert(cells(board.bubbles) == "2,0:1/0 3,0:1/0", cells(board.bubbles))
assert(board.score == 30, board.score)
assert(board.moves == 4, board.moves)

-- The green shot beside the two greens clears the board: the clear comes once, and then the level's end.
drive.shoot(2, 1)
drive.wait("VELDRANE_PUZZLE_CLEARSTART")
drive.wait("VELDRANE_PUZZLE_CLEARED", 60)
assert(drive.board().state == "FINAL")

-- A level that runs out of moves fails once.
drive.play(level({ { 0, 0, 0 }, { 1, 0, 1 }, { 2, 0, 0 }, { 3, 0, 1 } }, { 0, 1 }, { 1 }, 1))
drive.shoot(0, 1)
drive.wait("VELDRANE_PUZZLE_FAIL")
assert(drive.board().state == "OVER")
