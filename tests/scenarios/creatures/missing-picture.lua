-- A bubble whose colour has no picture: the board logs it, shows nothing in its cell, and the turns around it end
-- with the right score.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/creatures/"
local Board = assert(loadstring(assert(io.open(here .. "_board.lua")):read("*a")))()

local NO_PICTURE = 150
local level = Board.level({ "0023232323" }, 0, { 0 }, 5)
level = level:gsub('"x": 9, "y": 6, "c": 3', '"x": 9, "y": 6, "c": ' .. NO_PICTURE)
drive.play(level)

local logged = false
for _, line in ipairs(drive.logs()) do
    logged = logged or line.level == "error" and line.text:find("bubble color is not match - " .. NO_PICTURE, 1, true)
end
assert(logged, "the colour without a picture was not logged")
local state = Board.read()
assert(state.cells["9,0"] and state.cells["9,0"].c == NO_PICTURE, "the bubble left its cell")

-- The red shot bursts the two reds of the top row: three bubbles, 30 points; the rest stays.
drive.shoot(0, 1)
state = Board.read()
assert(state.score == 30, state.score)
assert(#state.bubbles == 8 and not state.cells["0,0"] and not state.cells["1,0"], Board.show(state))
assert(state.cells["9,0"].c == NO_PICTURE)
