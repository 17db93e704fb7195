-- The level editor through its own controls, with real taps and keys: the start colours, keys while a box has the
-- focus, saves that fail, and a test while changes are not saved. What the editor saves is read back from its file.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local settle, isOpen = Screens.settle, Screens.isOpen

-- Written under the folder that the client was started from.
local PACKAGE_FOLDER = "bubble-package"
local PACKAGE_FILE = PACKAGE_FOLDER .. "/NOVICE_package.json"
local BYTE_ORDER_MARK = "\239\187\191"

local function tap(path)
    drive.tap("Editor/" .. path)
    settle()
end

local function slot(number)
    return "Bottom/Palette/Starts/ClickColor-" .. number
end

local function movesBox()
    return Qgui.Editor.gameObject:GO_Find("Bottom/Palette/Inputs/RemainInput"):GO_GetComponent("InputField")
end

-- A touch where nothing takes it, which takes the focus from a box.
local function tapNothing()
    local x, y = drive.locate("Editor/Scene/Stage/Board/Area")
    drive.touch("down", x, y)
    drive.frames(2)
    drive.touch("up", x, y)
    settle()
end

local function savedLevel(number)
    local file = io.open(PACKAGE_FILE, "rb")
    if not file then return nil end
    local text = file:read("*a")
    file:close()
    assert(text:sub(1, 3) == BYTE_ORDER_MARK, "the package has no byte-order mark")
    return Json.Decode(text:sub(4)).target[number]
end

local function confirmText()
    assert(isOpen("Confirm"), "no dialog is on show")
    return Qgui.Confirm.u_title.text, Qgui.Confirm.u_text.text
end

-- What the editor writes to standard error while `action` runs, which the game's scripts reach as io.stderr.
local function stderrOf(action)
    local written, real = {}, io.stderr
    -- luacheck: push ignore 122
    io.stderr = { write = function(_, text) written[#written + 1] = text end, flush = function() end }
    local ran, failure = pcall(action)
    io.stderr = real
    -- luacheck: pop
    assert(ran, failure)
    return table.concat(written)
end

drive.frames(120)
drive.tap("Backstage.glue/Editor")
drive.wait("SCENE_LOAD_FINISHED")
settle()
assert(isOpen("Editor"), "the editor did not open")

-- Level 1 starts with green, red and blue, and the last two slots take the defaults, yellow and pink.
-- While the moves box has the focus, T is typing and no key of the editor's: the first slot stays green.
tap("Bottom/Palette/Inputs/RemainInput")
drive.key("T")
tapNothing()

-- The first slot is the active one at first; a tap makes another one active. Green + 1 is blue; blue + 2 is pink.
drive.key("T")
tap(slot(3))
drive.key("T")
drive.key("T")
Screens.picture("editor-starts")

-- Test plays the saved level: with changes not saved, the editor asks first, and keeping them stays.
drive.events()
tap("Bottom/Test")
local title, text = confirmText()
assert(title == "Unsaved changes" and text:find("last saved", 1, true), "the test did not warn: " .. text)
drive.tap("Confirm/Body/No")
settle()
assert(not isOpen("Confirm") and isOpen("Editor"), "keeping the changes left the editor")
for _, event in ipairs(drive.events()) do
    assert(event[1] ~= "VELDRANE_CREATELEVEL_TEST", "the test began although the designer kept editing")
end

-- A moves box that holds no number saves nothing, and says why on the screen and on standard error.
movesBox().text = "abc"
local said = stderrOf(function() tap("Bottom/Save") end)
title, text = confirmText()
assert(title == "Not saved" and text:find("abc", 1, true), "the failed save was not shown: " .. text)
assert(said:find("level 1", 1, true) and said:find("abc", 1, true), "the failed save was not on stderr: " .. said)
assert(not savedLevel(1), "a failed save wrote the package")
drive.tap("Confirm/Body/No")
settle()

-- Nor can it save where its folder cannot be made.
movesBox().text = "25"
local blocker = assert(io.open(PACKAGE_FOLDER, "w"))
blocker:close()
said = stderrOf(function() tap("Bottom/Save") end)
title = confirmText()
assert(title == "Not saved", "the save into no folder was not shown")
assert(said:find(PACKAGE_FOLDER, 1, true), "the save into no folder was not on stderr: " .. said)
drive.tap("Confirm/Body/No")
settle()
assert(os.remove(PACKAGE_FOLDER))

-- Now it saves, with the start colours that T gave.
tap("Bottom/Save")
assert(not isOpen("Confirm"), "a good save was refused")
local level = assert(savedLevel(1), "the save wrote no package")
local colors = table.concat(level.boardCondition.startColor, " ")
assert(colors == "2 0 4 3 4", "the saved start colours are " .. colors)
assert(level.boardCondition.moveCount == 25, "the saved move count is " .. level.boardCondition.moveCount)

-- With everything saved, Test plays at once.
drive.tap("Editor/Bottom/Test")
assert(drive.wait("VELDRANE_CREATELEVEL_TEST") == 1, "the test is not of level 1")
assert(not isOpen("Confirm"), "the editor asked although everything was saved")
drive.wait("SCENE_LOAD_FINISHED")
