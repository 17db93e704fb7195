-- Walks every screen of the sample game with real taps, once in each language, and draws each screen into a picture
-- when SCREENSHOTS names a folder. The three runs share their data, so the second finds the first one's stars.
-- drive: --language en_us
-- drive: --language zh_cn
-- drive: --language ja_jp

local run = tonumber(os.getenv("DRIVE_RUN")) or 1
local pictures = os.getenv("SCREENSHOTS")
local languages = { "en_us", "zh_cn", "ja_jp" }

-- A frame's objects are found under its name; the client names the title's frame "Backstage.glue".
local function tap(frame, path)
    drive.tap(frame .. "/" .. path)
end

local function picture(name)
    drive.frames(30)
    if pictures then drive.screenshot(("%s/%s-%s.png"):format(pictures, name, languages[run])) end
end

local function expectNoErrors()
    for _, line in ipairs(drive.logs()) do
        assert(line.level ~= "error", line.text)
    end
end

local function openDialog(frame, name, opener)
    opener()
    drive.frames(20)
    assert(Qgui[name], name .. " did not open")
    picture(name)
    tap(frame, "Body/Header/Close")
    drive.frames(20)
    assert(not Qgui[name] or not Qgui[name].Component:IsShown(), name .. " did not close")
end

-- The title: the scenario starts once it has loaded.
picture("title")
tap("Backstage.glue", "Play")
drive.wait("SCENE_LOAD_FINISHED")

-- The map, and the dialogs that it opens.
picture("map")
if run > 1 then assert(Progress.Stars(1) > 0, "the stars of level 1 did not survive a restart") end
openDialog("Map", "Settings", function() tap("Map", "Bottom/Gear") end)
openDialog("Map", "Store", function() tap("Map", "Bottom/Shop") end)
openDialog("Map", "LuckySpin", function() tap("Map", "Bottom/Wheel") end)

-- Level 1, with its tutorial: a tap closes it, and play begins.
tap("Map", "Bottom/Start")
drive.wait("VELDRANE_INIT_TUTORIAL")
drive.frames(30)
picture("tutorial")
tap("Play", "Tutorial/Shade")
drive.wait("VELDRANE_PUZZLE_READY")
picture("play")

-- Escape asks before it leaves the level, and staying keeps the level going.
drive.key("Escape")
drive.frames(20)
assert(Qgui.Confirm, "Escape did not ask")
picture("leave")
tap("Confirm", "Body/No")

-- Clear the level by aiming at each colour's own column until the board is empty.
for _ = 1, 40 do
    local board = drive.board()
    if board.state ~= "PLAY" then break end
    local target
    for _, bubble in ipairs(board.bubbles) do
        if bubble.c == board.shooter.c and (not target or bubble.y > target.y) then target = bubble end
    end
    target = target or board.bubbles[1]
    drive.shoot(target.x, target.y)
end
drive.wait("VELDRANE_PUZZLE_CLEARED", 60)
drive.frames(60)
picture("cleared")
tap("Cleared", "Body/Map")
drive.wait("SCENE_LOAD_FINISHED")
assert(Progress.IsCleared(1), "the clear of level 1 was not kept")

-- Back to the title, and into the level editor and out of it.
tap("Map", "Top/Back")
drive.wait("SCENE_LOAD_FINISHED")
tap("Backstage.glue", "Editor")
drive.wait("SCENE_LOAD_FINISHED")
picture("editor")
tap("Editor", "Top/Back")
drive.wait("SCENE_LOAD_FINISHED")

-- On the title, Escape asks before it quits.
drive.key("Escape")
drive.frames(20)
assert(Qgui.Confirm, "Escape on the title did not ask")
picture("quit")
tap("Confirm", "Body/No")
expectNoErrors()
