-- What the scenarios that walk the sample game's screens share: which run of the three languages this is, letting a
-- screen settle, drawing it into a picture when SCREENSHOTS names a folder, asking whether a dialog is on show, a
-- finger's drag, a shot, waiting for what a tap leads to, finding the map's pages and reading the clear dialog's coins.

local Screens = {}

local SETTLE_FRAMES = 30
local WAIT_FRAMES = 600
local pictures = os.getenv("SCREENSHOTS")

Screens.languages = { "en_us", "zh_cn", "ja_jp" }
Screens.run = tonumber(os.getenv("DRIVE_RUN")) or 1

-- Long enough for a fade or a popup to end.
function Screens.settle()
    drive.frames(SETTLE_FRAMES)
end

function Screens.picture(name)
    Screens.settle()
    if pictures then drive.screenshot(("%s/%s-%s.png"):format(pictures, name, Screens.languages[Screens.run])) end
end

-- A finger put down at x, y, moved by dy pixels over that many frames, one step a frame, and lifted where it ended.
function Screens.drag(x, y, dy, frames)
    drive.touch("down", x, y)
    for step = 1, frames do
        drive.frames(1)
        drive.touch("move", x, y + dy * step / frames)
    end
    drive.touch("up", x, y + dy)
end

-- A shot at x, y: a finger put down there, moved on the spot and lifted, as a player aims and lets go.
function Screens.shoot(x, y)
    drive.touch("down", x, y)
    drive.frames(2)
    drive.touch("move", x, y)
    drive.frames(3)
    drive.touch("up", x, y)
end

-- Lets frames pass until test() holds; `what` is the error when it does not within that many frames (ten seconds').
function Screens.waitFor(test, what, frames)
    for _ = 1, frames or WAIT_FRAMES do
        if test() then return end
        drive.frames(1)
    end
    error(what, 2)
end

-- Lets frames pass until the level on show can be played, tapping through its opening tutorial as a player would.
function Screens.untilPlayable()
    Screens.waitFor(function()
        local x, y = drive.tutorialSpot()
        if x then
            drive.touch("down", x, y)
            drive.frames(2)
            drive.touch("up", x, y)
        end
        return drive.puzzleReady()
    end, "the level did not become playable", 1200)
end

-- The map's pages in their order, as its list holds them between its other children.
function Screens.mapPages()
    local pages = {}
    local list = Qgui.Map.u_list
    local place, child = 0, list:GO_GetChild(0)
    while child do
        if child:GO_GetComponent("BubbleLINE") then pages[#pages + 1] = child end
        place = place + 1
        child = list:GO_GetChild(place)
    end
    return pages
end

function Screens.isOpen(name)
    return Qgui[name] ~= nil and Qgui[name].Component:IsShown()
end

-- The coins that the clear dialog on show says the clear paid, as it shows them ("+50"); nil when it shows none.
function Screens.clearedCoins()
    local row = Qgui.Cleared.gameObject:GO_Find("Body/Coins")
    return row.GO_active and row:GO_GetFontString("Text").text or nil
end

return Screens
