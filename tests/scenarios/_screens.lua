-- What the scenarios that walk the sample game's screens share: which run of the three languages this is, letting a
-- screen settle, drawing it into a picture when SCREENSHOTS names a folder, and asking whether a dialog is on show.

local Screens = {}

local SETTLE_FRAMES = 30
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

function Screens.isOpen(name)
    return Qgui[name] ~= nil and Qgui[name].Component:IsShown()
end

return Screens
