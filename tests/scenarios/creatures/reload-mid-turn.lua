-- A level reloaded, or left and opened again, at any moment of a turn: bursts, falls, a fireball, a water bomb or a
-- creature's spell in the middle of their routines. Once the new level has settled, the screen holds exactly as many
-- objects switched on as the level freshly opened, so nothing of the old turn stays on it, and its board, score and
-- moves are the level's own.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/creatures/"
local Board = assert(loadstring(assert(io.open(here .. "_board.lua")):read("*a")))()

local SETTLE_FRAMES = 180
local HOLD_FRAMES = 3
local MOVES = 20

-- A cat among reds, lightning and a water bomb, so that one red shot sets off bursts, a fireball and falls.
local ROWS = {
    "3232323232",
    "0000L0W03",
    "0C0......0",
}
local level = Board.level(ROWS, 2000, { 0 }, MOVES)

-- The objects switched on in the screen's tree.
local function shown(object)
    local count = 1
    for i = 0, object.GO_childCount - 1 do
        local child = object:GO_GetChild(i)
        if child.GO_active then count = count + shown(child) end
    end
    return count
end

local function screenObjects()
    local top = Qgui.GetWdgtParent()
    while top.GO_parent do top = top.GO_parent end
    return shown(top)
end

local function open()
    drive.play(level)
    drive.frames(SETTLE_FRAMES)
    local state = drive.board()
    assert(state.score == 0 and state.moves == MOVES, ("score %d, moves %d"):format(state.score, state.moves))
    return state
end

local fresh = open()
local freshObjects = screenObjects()

-- The shot goes up into the reds beside the lightning bubble; the reload comes that many frames after the lift.
local function startShot()
    local x, y = drive.aimSpot(4, 2)
    drive.touch("down", x, y)
    drive.frames(HOLD_FRAMES)
    drive.touch("up", x, y)
end

local function sameBoard(state)
    assert(#state.bubbles == #fresh.bubbles, ("%d bubbles, not %d"):format(#state.bubbles, #fresh.bubbles))
    assert(#state.covers == 0, "a cover of the old level is left")
end

for _, frames in ipairs({ 1, 8, 20, 35, 50, 70, 95, 130 }) do
    for _, leave in ipairs({ false, true }) do
        open()
        -- Two quiet turns, so that the cat's spell falls in the third.
        drive.shoot(8, 2)
        drive.shoot(0, 3)
        startShot()
        drive.frames(frames)
        if leave then BubblePuzzle.ClearBubbleBoard() end
        local state = open()
        sameBoard(state)
        local objects = screenObjects()
        assert(objects == freshObjects, ("%d objects on screen, not %d, after a %s %d frames into the turn"):format(
            objects, freshObjects, leave and "leave" or "reload", frames))
    end
end
drive.logs()
