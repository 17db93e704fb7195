-- Levels 1 and 2 open with a tutorial that shows how to aim. The player does as it says, drags and lets go, and that
-- drag aims and fires as any other: the overlay closes and the level has one shot less. A tap on the overlay off the
-- board closes it and fires nothing. With real touches.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()

local DRAG_FRAMES = 20

local function openTutorial(level)
    LocalSave.FruitsGameSaveToJson(Json.Encode({ levels = {}, items = {}, values = {} }))
    Progress.Load()
    if level > 1 then Progress.RecordClear(level - 1, 3, 100) end
    Nav.Play(level)
    drive.wait("VELDRANE_INIT_TUTORIAL")
    Screens.waitFor(function() return Qgui.Play.u_tutorial:GO_Find("finger").GO_active end,
        "level " .. level .. "'s tutorial showed no finger")
    drive.frames(30)
end

local function tutorialIsUp()
    return Qgui.Play.u_tutorial.GO_active
end

drive.frames(150)
for _, level in ipairs({ 1, 2 }) do
    openTutorial(level)
    local moves = drive.board().moves
    -- From one side of the shooter's reach to the other, as the finger shows.
    local fromX, fromY = drive.aimSpot(110)
    local toX, toY = drive.aimSpot(70)
    drive.touch("down", fromX, fromY)
    for step = 1, DRAG_FRAMES do
        drive.frames(1)
        drive.touch("move", fromX + (toX - fromX) * step / DRAG_FRAMES, fromY + (toY - fromY) * step / DRAG_FRAMES)
    end
    drive.frames(3)
    drive.touch("up", toX, toY)
    Screens.waitFor(function() return drive.board().moves == moves - 1 end,
        ("the drag that level %d's tutorial asked for fired nothing: %d shots left of %d"):format(level,
            drive.board().moves, moves))
    assert(not tutorialIsUp(), "level " .. level .. "'s tutorial stayed up after the drag")
    Nav.Go("login")
    drive.wait("SCENE_LOAD_FINISHED")
end

-- The overlay covers the whole screen: below the board, a tap closes it and is no shot.
openTutorial(1)
local moves = drive.board().moves
local x = drive.tutorialSpot()
drive.touch("down", x, 4)
drive.frames(2)
drive.touch("up", x, 4)
Screens.waitFor(function() return not tutorialIsUp() end, "a tap below the board left the tutorial up")
drive.frames(60)
assert(drive.board().moves == moves, "a tap below the board fired a shot")
