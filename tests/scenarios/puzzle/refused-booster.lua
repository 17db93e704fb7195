-- A booster's button that says no, while the shot is on its way, jolts and stays where it was: the next tap on it
-- loads that booster and no other.

local BOMB, INDEX = 7, 104
local BUTTONS = { "Bomb", "Rocket", "Rainbow" }
local JOLT_FRAMES = 30

drive.play(1, { index = INDEX, bomb = 1, rocket = 1, rainbow = 1 })
local function spots()
    local found = {}
    for _, name in ipairs(BUTTONS) do found[name] = { drive.locate("Play/Bottom/Items/" .. name) } end
    return found
end
local before = spots()

-- Up the middle, and every button tapped before the shot lands.
local x, y = drive.aimSpot(90)
drive.touch("down", x, y)
drive.frames(3)
drive.touch("up", x, y)
for _, name in ipairs(BUTTONS) do drive.tap("Play/Bottom/Items/" .. name) end
drive.frames(JOLT_FRAMES)
assert(drive.board().shooter.t ~= BOMB, "a booster loaded while the shot was on its way")
while not drive.puzzleReady() do drive.frames(1) end

local after = spots()
for _, name in ipairs(BUTTONS) do
    assert(after[name][1] == before[name][1] and after[name][2] == before[name][2],
        ("the %s button moved from %g,%g to %g,%g"):format(name, before[name][1], before[name][2], after[name][1],
            after[name][2]))
end
drive.tap("Play/Bottom/Items/Bomb")
assert(drive.board().shooter.t == BOMB, "a tap on the bomb loaded no bomb")
