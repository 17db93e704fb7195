-- Each family of the puzzle's rules on a small board, shot with real touches: cells, score and events worked out by
-- hand. Rows of a level's text count from the bottom; drive.board counts them from the top.

local NORMAL, ICE, COPY, LIGHTNING, BOTTLE, ROPE, LEAVES, GHOST_ON = 0, 1, 2, 5, 17, 16, 19, 20

-- items: {x, y, c [, t]} in file rows.
local function level(bubbles, colors, startColor, moves, covers)
    local function list(items)
        local texts = {}
        for _, b in ipairs(items or {}) do
            texts[#texts + 1] = ('{"x": %d, "y": %d, "c": %d, "t": %d}'):format(b[1], b[2], b[3], b[4] or NORMAL)
        end
        return table.concat(texts, ", ")
    end
    return ('{"bubbles": [%s], "covers": [%s], "boardCondition": {"color": [%s], "startColor": [%s],'
        .. ' "starScore": [100, 200, 300], "moveCount": %d}}'):format(list(bubbles), list(covers),
        table.concat(colors, ", "), table.concat(startColor, ", "), moves or 10)
end

local function cells(list)
    local texts = {}
    for _, b in ipairs(list) do texts[#texts + 1] = ("%d,%d:%d/%d"):format(b.x, b.y, b.c, b.t) end
    return table.concat(texts, " ")
end

local function at(list, x, y)
    for _, b in ipairs(list) do
        if b.x == x and b.y == y then return b end
    end
end

local function settle()
    drive.frames(180)
    return drive.board()
end

local function expect(what, actual, expected)
    if actual ~= expected then error(("%s: %s, not %s"):format(what, tostring(actual), tostring(expected)), 2) end
end

-- A colour group in row 1 bursts and drops the blue that hung from it: 3 x 10 + 20.
drive.play(level({ { 0, 2, 1 }, { 1, 2, 1 }, { 2, 2, 1 }, { 3, 2, 1 }, { 4, 2, 1 }, { 5, 2, 1 }, { 0, 1, 0 }, { 1, 1, 0 },
    { 1, 0, 2 } }, { 0, 1, 2 }, { 0, 1 }))
drive.shoot(2, 1)
local board = settle()
expect("cells", cells(board.bubbles), "0,0:1/0 1,0:1/0 2,0:1/0 3,0:1/0 4,0:1/0 5,0:1/0")
expect("score", board.score, 50)
expect("moves", board.moves, 9)

-- A two-colour bubble (red and blue, code 12) loses the red of its group and stays, blue.
drive.play(level({ { 0, 1, 1 }, { 1, 1, 1 }, { 2, 1, 1 }, { 3, 1, 1 }, { 1, 0, 12 }, { 2, 0, 0 } }, { 0, 1, 2 }, { 0 }))
drive.shoot(0, 1)
board = settle()
expect("cells", cells(board.bubbles), "0,0:1/0 1,0:1/0 2,0:1/0 3,0:1/0 1,1:2/0")

-- Fresh ice takes three hits; the third burst here takes the first shot and the red above it too: 3 x 10 + 50.
drive.play(level({ { 0, 2, 0 }, { 1, 2, 1 }, { 2, 2, 0 }, { 3, 2, 1 }, { 4, 2, 0 }, { 5, 2, 1 }, { 4, 1, 0, ICE } },
    { 0, 1 }, { 0, 1, 0 }))
drive.shoot(3, 1)
drive.shoot(5, 1)
expect("score after two hits", settle().score, 0)
drive.shoot(4, 2)
board = settle()
expect("score", board.score, 80)

-- A copy bubble takes its group's colour and stays, a Normal bubble now.
drive.play(level({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0, COPY }, { 3, 0, 1 }, { 4, 0, 1 } }, { 0, 1 }, { 0, 1 }))
drive.shoot(0, 1)
board = settle()
expect("cells", cells(board.bubbles), "2,0:0/0 3,0:1/0 4,0:1/0")
expect("score", board.score, 30)

-- A colour bottle in row 0 dyes its row to the shot's colour; everything keeps its cell.
drive.play(level({ { 0, 2, 0 }, { 1, 2, 0 }, { 2, 2, 0 }, { 3, 2, 0, BOTTLE }, { 4, 2, 1 }, { 5, 2, 1 }, { 0, 1, 2 },
    { 4, 1, 2 }, { 0, 0, 3 }, { 5, 0, 3 } }, { 0, 1, 2, 3 }, { 2 }))
drive.shoot(3, 1)
board = settle()
expect("cells", cells(board.bubbles), "0,0:2/0 1,0:2/0 2,0:2/0 4,0:2/0 5,0:2/0 0,1:2/0 3,1:2/0 4,1:2/0 0,2:3/0 5,2:3/0")

-- Lightning takes its whole row; the yellow shot beneath it then falls: 9 x 10 + 20.
local row = { { 0, 1, 0, LIGHTNING } }
for x = 1, 8 do row[#row + 1] = { x, 1, 3 } end
for x = 0, 9 do row[#row + 1] = { x, 2, x % 2 } end
drive.play(level(row, { 0, 1, 3 }, { 3 }))
drive.shoot(0, 2)
board = settle()
expect("bubbles left", #board.bubbles, 10)
expect("score", board.score, 110)

-- Leaves shield the bubble under them from a group, and go; a rope does not shield it.
drive.play(level({ { 0, 0, 1 }, { 1, 0, 1 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 1 } }, { 0, 1 }, { 0 }, 10,
    { { 3, 0, 0, LEAVES } }))
drive.shoot(2, 1)
board = settle()
expect("covers", #board.covers, 0)
expect("score", board.score, 0)
drive.play(level({ { 0, 0, 1 }, { 1, 0, 1 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 1 } }, { 0, 1 }, { 0 }, 10,
    { { 3, 0, 0, ROPE } }))
drive.shoot(2, 1)
expect("score", settle().score, 30)

-- A ghost flips after every shot, popping or not.
drive.play(level({ { 0, 0, 1 }, { 1, 0, 1 }, { 5, 0, 0, GHOST_ON } }, { 0, 1 }, { 0, 0 }))
drive.shoot(3, 1)
expect("ghost", at(settle().bubbles, 5, 0).t, 21)
drive.shoot(8, 1)
expect("ghost", at(settle().bubbles, 5, 0).t, GHOST_ON)

-- Two popping shots in a row: the second earns its points once more, as it handles at least six bubbles.
local rows = {}
for x = 0, 9 do rows[#rows + 1] = { x, 2, 2 } end
for x = 0, 8 do rows[#rows + 1] = { x, 1, x < 5 and 0 or 1 } end
rows[#rows + 1] = { 9, 0, 1 }
drive.play(level(rows, { 0, 1, 2 }, { 0, 1 }))
drive.shoot(0, 2)
expect("score", settle().score, 60)
drive.shoot(8, 2)
expect("score", settle().score, 60 + 60 + 1 * 60)
