-- Small boards for the creature scenarios: level texts written row by row from the top, the cells around a creature,
-- and shots chosen by what they would touch. Rows count from 0 at the top, as drive.board() gives them.

local Board = {}

local WIDTH = 10
local ROWS = 7

-- The level's top row is the highest in the file, and the file's odd rows are the shifted ones.
local function fileRow(y) return ROWS - 1 - y end
local function isShifted(y) return fileRow(y) % 2 ~= 0 end
local function rowWidth(y) return isShifted(y) and WIDTH - 1 or WIDTH end

function Board.isCell(x, y) return y >= 0 and x >= 0 and x < rowWidth(y) end

-- Letters that stand for bubbles other than plain ones, as colour and type.
local MARKS = { L = { 0, 5 }, W = { 0, 22 } }

-- rows: texts from the top, one character a cell: "." empty, a digit a plain bubble of that colour, "C" the creature,
-- "L" lightning, "W" a water bomb.
function Board.level(rows, creature, colors, moves)
    local items = {}
    for y, text in ipairs(rows) do
        for x = 1, #text do
            local mark = text:sub(x, x)
            if mark == "C" then
                items[#items + 1] = ('{"x": %d, "y": %d, "c": 0, "t": %d}'):format(x - 1, fileRow(y - 1), creature)
            elseif MARKS[mark] then
                items[#items + 1] = ('{"x": %d, "y": %d, "c": %d, "t": %d}'):format(x - 1, fileRow(y - 1),
                    MARKS[mark][1], MARKS[mark][2])
            elseif mark ~= "." then
                items[#items + 1] = ('{"x": %d, "y": %d, "c": %s, "t": 0}'):format(x - 1, fileRow(y - 1), mark)
            end
        end
    end
    local list = table.concat(colors, ", ")
    return ('{"bubbles": [%s], "boardCondition": {"color": [%s], "startColor": [%s], "starScore": [100, 200, 300],'
        .. ' "moveCount": %d}}'):format(table.concat(items, ", "), list, list, moves)
end

function Board.neighbours(x, y)
    local shift = isShifted(y) and 1 or 0
    local list = {}
    for _, d in ipairs({ { -1, 0 }, { 1, 0 }, { shift - 1, -1 }, { shift, -1 }, { shift - 1, 1 }, { shift, 1 } }) do
        if Board.isCell(x + d[1], y + d[2]) then list[#list + 1] = { x + d[1], y + d[2] } end
    end
    return list
end

local function key(x, y) return x .. "," .. y end

-- The cells within that many rings of a cell, the cell itself included, as a set.
function Board.rings(x, y, count)
    local seen, frontier = { [key(x, y)] = true }, { { x, y } }
    for _ = 1, count do
        local nextFrontier = {}
        for _, cell in ipairs(frontier) do
            for _, n in ipairs(Board.neighbours(cell[1], cell[2])) do
                if not seen[key(n[1], n[2])] then
                    seen[key(n[1], n[2])] = true
                    nextFrontier[#nextFrontier + 1] = n
                end
            end
        end
        frontier = nextFrontier
    end
    return seen
end

-- The board by cell, and the cell of the first bubble of that type.
function Board.read()
    local state = drive.board()
    local cells = {}
    for _, b in ipairs(state.bubbles) do cells[key(b.x, b.y)] = b end
    state.cells = cells
    return state
end

function Board.find(state, t)
    for _, b in ipairs(state.bubbles) do
        if b.t == t then return b end
    end
end

function Board.count(state, test)
    local n = 0
    for _, b in ipairs(state.bubbles) do
        if test(b) then n = n + 1 end
    end
    return n
end

-- How many plain bubbles of colour c a shot of that colour at (x, y) would join, itself included.
local function groupSize(state, x, y, c)
    local seen, stack, size = { [key(x, y)] = true }, { { x, y } }, 0
    while #stack > 0 do
        local cell = table.remove(stack)
        size = size + 1
        for _, n in ipairs(Board.neighbours(cell[1], cell[2])) do
            local b = state.cells[key(n[1], n[2])]
            if b and b.t == 0 and b.c == c and not seen[key(n[1], n[2])] then
                seen[key(n[1], n[2])] = true
                stack[#stack + 1] = n
            end
        end
    end
    return size
end

-- A free cell that a shot can stick to and aim at, for which `wanted` holds; nil when there is none.
function Board.pick(state, wanted)
    for y = 0, 12 do
        for x = WIDTH - 1, 0, -1 do
            if Board.isCell(x, y) and not state.cells[key(x, y)] then
                local held = y == 0
                for _, n in ipairs(Board.neighbours(x, y)) do
                    held = held or state.cells[key(n[1], n[2])] ~= nil
                end
                if held and wanted(x, y, groupSize(state, x, y, state.shooter.c))
                    and pcall(drive.aimSpot, x, y) then
                    return x, y
                end
            end
        end
    end
end

-- The board as rows of text, for a message: a digit is a plain bubble's colour, "#" anything else.
function Board.show(state)
    local lines = {}
    for y = 0, 12 do
        local line = {}
        for x = 0, rowWidth(y) - 1 do
            local b = state.cells[key(x, y)]
            line[#line + 1] = not b and "." or b.t == 0 and tostring(b.c) or "#"
        end
        lines[#lines + 1] = (isShifted(y) and " " or "") .. table.concat(line, " ")
    end
    return table.concat(lines, "\n")
end

-- All the sounds started so far, as a set.
function Board.sounds(into)
    for _, id in ipairs(drive.sounds()) do into[tonumber(id)] = true end
    return into
end

return Board
