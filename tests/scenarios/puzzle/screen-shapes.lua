-- The board takes the shape of the screen it is shown on. The play screen's board lies between markers at 600 and
-- -500 and is as wide as the screen, in ten columns, so its draw area runs from -548 to 548 and a cell is the width over
-- ten, rounded up to even, with rows 0.866 of a cell less 4 apart. Below the lowest row it may show it keeps 80 for the
-- shooter and 8 cells on a screen at least 1.5 times as tall as it is wide, else 6 (where the tree's zoom, and so the
-- shooter's scale, is 0.866). The world is 2 units high, as many of the UI root's pixels as it is high; the UI root is
-- 1280 high, or taller where 720 would not fit across. A screen wider than 3 by 4 is letterboxed to that shape: its
-- board, its shooter and the reach of its effects are those of 768x1024. Everything below is worked out from that for
-- each size.
-- Pictures go to SCREENSHOTS when it is set.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024
-- drive: --size 1280x720
-- drive: --size 1280x800

local run = tonumber(os.getenv("DRIVE_RUN")) or 1
local pictures = os.getenv("SCREENSHOTS")

local SHAPES = {
    -- 720 wide: cells of 72, 68 apart, rows 58.888 apart. The lowest drawable row at -548 + 8 x 68 + 80 = 76, so
    -- ceil((548 - 76) / 58.888) = 9 rows in the area and ceil((548 - 82 - 76) / 58.888) = 7 in view.
    {
        name = "720x1280", pixelsPerUnit = 640, pitch = 68, firstY = 76, allRows = 9, visibleRows = 7, nextScale = 0.8,
        -- A short board rests at 548 less half a cell; a taller one at 76 + its rows, less half a cell, down to even.
        restShort = 512, rest9 = 570, rest12 = 746,
    },
    -- The UI root is 1600 high and still 720 wide: the same board in a world of 800 pixels a unit.
    {
        name = "1080x2400", pixelsPerUnit = 800, pitch = 68, firstY = 76, allRows = 9, visibleRows = 7, nextScale = 0.8,
        restShort = 512, rest9 = 570, rest12 = 746,
    },
    -- 960 wide: cells of 96, 92 apart, rows 79.672 apart; -548 + 6 x 92 + 80 = 84, 6 rows in the area, 5 in view.
    {
        name = "768x1024", pixelsPerUnit = 640, pitch = 92, firstY = 84, allRows = 6, visibleRows = 5,
        nextScale = 0.8 * 0.866, restShort = 500, rest9 = 754, rest12 = 992,
    },
}
-- Wider still, the board keeps the 960 units across of 3 by 4.
for _, size in ipairs({ "1280x720", "1280x800" }) do
    local wide = {}
    for key, value in pairs(SHAPES[3]) do wide[key] = value end
    wide.name = size
    SHAPES[#SHAPES + 1] = wide
end
local shape = SHAPES[run]
local rowPitch = shape.pitch * 0.866
local screenWidth = tonumber(shape.name:match("^(%d+)"))
local screenHeight = tonumber(shape.name:match("x(%d+)$"))
local halfWidth = math.min(screenWidth / screenHeight, 3 / 4)

local function near(value, expected, what, tolerance)
    assert(math.abs(value - expected) <= (tolerance or 0.01),
        ("%s at %s: %s, not %s"):format(what, shape.name, tostring(value), tostring(expected)))
end

local function level(bubbles, colors, moves)
    local items = {}
    for _, b in ipairs(bubbles) do
        items[#items + 1] = ('{"x": %d, "y": %d, "c": %d, "t": 0}'):format(b[1], b[2], b[3])
    end
    return ('{"bubbles": [%s], "boardCondition": {"color": [%s], "startColor": [0], "starScore": [100, 200, 300],'
        .. ' "moveCount": %d}}'):format(table.concat(items, ", "), table.concat(colors, ", "), moves)
end

-- A column of two colours down the left edge whose lowest board row is `lowest`.
local function column(lowest)
    local bubbles = {}
    for y = 0, lowest do bubbles[#bubbles + 1] = { 0, y, y % 2 } end
    return level(bubbles, { 0, 1 }, 9)
end

local play, cross, stage

local function restingAt(lowest)
    drive.play(column(lowest))
    play = Qgui.Play.gameObject
    cross = play:GO_Find("Puzzle/Stage/Cross")
    stage = play:GO_Find("Puzzle/Stage")
    -- The level is ready a little before the board comes to rest.
    drive.frames(60)
    return select(2, cross:GO_GetPosition()), select(2, stage:GO_GetPosition())
end

-- A board that fits stays at the top of the area; one that reaches below the rows in view is scrolled up so that its
-- lowest row sits over the shooter, and the stage then stands at the layout's top, 50, instead of -32.
local board, top = restingAt(3)
near(board, shape.restShort, "a short board rests")
near(top, -32, "the stage of a short board")
board, top = restingAt(9)
near(board, shape.rest9, "a board down to row 9 rests")
near(top, 50, "the stage of a board down to row 9")
if pictures then drive.screenshot(("%s/screen-rows9-%s.png"):format(pictures, shape.name)) end
board = restingAt(12)
near(board, shape.rest12, "a board down to row 12 rests")

-- The next bubble waits at 0.8 of the shooter's scale, which is the tree's zoom.
local queued = play:GO_Find("Puzzle/Base/Shooter/Bubbles"):GO_GetChild(0)
near(queued:GO_GetScale(), shape.nextScale, "the next bubble's scale", 0.0001)

-- A level of the package (its lowest row is 4, short everywhere) rises from one area below, -rowPitch x allRows, to
-- its rest at 15 rows a second, easing out. The first frame that shows it has already eased one frame's worth, and
-- the ready event comes when the rise ends, or 0.38 s before that when it takes longer than a second: one frame
-- after the load builds the board, and the wait is counted in whole frames.
drive.events()
BubblePuzzle.LoadLevel(2)
local start = -rowPitch * shape.allRows
local seconds = (shape.restShort - start) / (rowPitch * 15)
local firstShown = start + (shape.restShort - start) * math.sin(1 / 60 / seconds * math.pi / 2)
local wait = seconds > 1 and seconds - 0.38 or seconds
local readyFrames = 1 + math.ceil(wait * 60)
local frames, shown = 0, nil
while true do
    drive.frames(1)
    frames = frames + 1
    local _, y = cross:GO_GetPosition()
    if not shown and y < 0 then shown = y end
    local ready = false
    for _, event in ipairs(drive.events()) do ready = ready or event[1] == "VELDRANE_PUZZLE_READY" end
    if ready then break end
    assert(frames < 120, "the level did not become ready")
end
near(shown, firstShown, "the rise's first frame")
assert(frames == readyFrames, ("at %s the level was ready after %d frames, not %d"):format(shape.name, frames,
    readyFrames))

-- Bubbles cut loose near the right edge, beyond 0.72 of the screen's half width, start their fall leftwards, so they
-- never leave the screen. Rows from the top; the first row is a full one.
local HIGHEST = 4
local function at(x, row, c) return { x, HIGHEST - row, c } end
drive.play(level({ at(8, 0, 1), at(9, 0, 1), at(7, 1, 0), at(8, 1, 0), at(9, 2, 2), at(8, 3, 2), at(9, 4, 2) },
    { 0 }, 5))
play = Qgui.Play.gameObject
local drop = play:GO_Find("Puzzle/Stage/Drop")
local falls = {}
drop.GO_onUpdate = function()
    for place = 0, drop.GO_childCount - 1 do
        local bubble = drop:GO_GetChild(place)
        local name, x = tostring(bubble):match("^(bubble%[%d,%d%])"), bubble.GO_worldPoint.x
        local fall = falls[name] or { from = x, farthest = x }
        fall.farthest = math.max(fall.farthest, x)
        falls[name] = fall
    end
end
-- The red shot parks beside the two reds, which burst; the three blues hung from them.
drive.shoot(7, 0)
drive.frames(90)
drop.GO_onUpdate = nil
local EDGE_CELLS = { ["bubble[9,2]"] = 4.5, ["bubble[8,3]"] = 4, ["bubble[9,4]"] = 4.5 }
for name, cells in pairs(EDGE_CELLS) do
    local fall = assert(falls[name], name .. " did not fall")
    local from = cells * shape.pitch / shape.pixelsPerUnit
    near(fall.from, from, name .. " fell from", 0.0001)
    assert(from > 0.72 * halfWidth, name .. " is no edge bubble")
    assert(fall.farthest <= fall.from + 0.0001,
        ("at %s %s fell from %.3f out to %.3f"):format(shape.name, name, fall.from, fall.farthest))
end

-- The bubbles of the moves left over fly up to somewhere within 0.78 of the screen's half width.
drive.play(level({ { 0, 0, 0 }, { 1, 0, 0 } }, { 0 }, 9))
local effects = Qgui.Play.gameObject:GO_Find("Puzzle/Stage/Effects")
local widest, flights = 0, 0
effects.GO_onUpdate = function()
    for place = 0, effects.GO_childCount - 1 do
        local child = effects:GO_GetChild(place)
        if child:GO_GetComponent("BubbleWidget") then
            flights = flights + 1
            widest = math.max(widest, math.abs(child.GO_worldPoint.x))
        end
    end
end
drive.shoot(0, 1)
drive.wait("VELDRANE_PUZZLE_CLEARED", 60)
effects.GO_onUpdate = nil
assert(flights > 0, "no bonus bubble flew")
assert(widest <= 0.78 * halfWidth + 0.0001,
    ("at %s a bonus bubble flew out to %.3f of %.3f"):format(shape.name, widest, halfWidth))
drive.logs()
