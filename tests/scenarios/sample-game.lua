-- Walks every screen of the sample game with real taps, once in each language, and draws each screen into a picture
-- when SCREENSHOTS names a folder. The three runs share their data: the first clears level 1, and the later ones find
-- its clear and its stars after the restart.
-- drive: --language en_us
-- drive: --language zh_cn
-- drive: --language ja_jp

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local run, settle, picture, isOpen = Screens.run, Screens.settle, Screens.picture, Screens.isOpen

-- Level 1 deals its start colours, green, red and blue, whatever the seed: these screen points clear it in three shots.
local LEVEL_1_SHOTS = { { 222, 884 }, { 222, 1002 }, { 426, 1002 } }
-- Long enough for a turn to end.
local TURN_FRAMES = 150

-- A frame's objects are found under its name; the client names the title's frame "Backstage.glue".
local function tap(frame, path)
    drive.tap(frame .. "/" .. path)
end

local function openAndClose(opener, name)
    tap("Map", opener)
    settle()
    assert(isOpen(name), name .. " did not open")
    picture(name:lower())
    tap(name, "Body/Header/Close")
    settle()
    assert(not isOpen(name), name .. " did not close")
end

local function shoot(point)
    Screens.shoot(unpack(point))
    drive.frames(TURN_FRAMES)
end

local function goTo(frame, path)
    tap(frame, path)
    drive.wait("SCENE_LOAD_FINISHED")
    settle()
end

-- The title, once its rabbit has brought the bubbles in, and the map.
drive.frames(2 * TURN_FRAMES)
picture("title")
goTo("Backstage.glue", "Play")
picture("map")
if run > 1 then assert(Progress.IsCleared(1) and Progress.Stars(1) > 0, "the clear of level 1 did not survive a restart") end
openAndClose("Bottom/Gear", "Settings")
openAndClose("Bottom/Shop", "Store")
openAndClose("Bottom/Wheel", "LuckySpin")

-- The next level, with its tutorial: a tap below the board closes it, fires nothing, and play begins.
tap("Map", "Bottom/Start")
drive.wait("VELDRANE_INIT_TUTORIAL")
picture("tutorial")
local x, y = drive.tutorialSpot()
drive.touch("down", x, y)
drive.frames(2)
drive.touch("up", x, y)
drive.wait("VELDRANE_PUZZLE_READY")
picture("play")

-- Escape asks before it leaves the level; staying keeps the level going.
drive.key("Escape")
settle()
assert(isOpen("Confirm"), "Escape did not ask before leaving the level")
picture("leave")
tap("Confirm", "Body/No")
settle()

if run == 1 then
    for _, point in ipairs(LEVEL_1_SHOTS) do shoot(point) end
    drive.wait("VELDRANE_PUZZLE_CLEARED")
    drive.frames(2 * TURN_FRAMES)
    assert(isOpen("Cleared"), "the clear dialog did not open")
    picture("cleared")
    goTo("Cleared", "Body/Map")
    assert(Progress.IsCleared(1), "the clear of level 1 was not kept")
else
    drive.key("Escape")
    settle()
    tap("Confirm", "Body/Yes")
    drive.wait("SCENE_LOAD_FINISHED")
    settle()
end

-- Back to the title, into the level editor and out of it.
goTo("Map", "Top/Back")
goTo("Backstage.glue", "Editor")
picture("editor")
goTo("Editor", "Top/Back")

-- On the title, Escape asks before it quits.
drive.key("Escape")
settle()
assert(isOpen("Confirm"), "Escape on the title did not ask")
picture("quit")
tap("Confirm", "Body/No")
settle()
