-- The updater's script. It runs in a Lua state of its own, with r2aux, print and cjson. This build talks to no update
-- server: replacing files in the data folder's update/ is how new content arrives. So the script only shows the
-- version, fills the bar while it looks at what it was given, and hands over to the game.

local STEPS = 40

local step = 0
local text = updaterText
local version = r2aux.currentVer ~= "" and r2aux.currentVer or r2aux.appVer

-- Where a build with an update server would ask; print goes to the updater's own, silent log.
print("update route", r2aux.GetConfig("version"), r2aux.platform, r2aux.appSign)

r2aux.SetVerInfo(text("VERSION", version))
r2aux.FireProgress(text("CHECKING"), 0)

-- Answering a function means "not yet": the client calls it, and asks again at its next step.
local function notYet() end

function onDownloadFinished()
    step = step + 1
    if step < STEPS then
        r2aux.FireProgress(text("CHECKING"), step / STEPS)
        return notYet
    end
    -- The check is the first half of the bar; the game's loading, which follows, fills the rest under these words.
    r2aux.FireProgress(text("STARTING"), 1)
    -- The content in use is the version that was shown.
    r2aux.SetVersion(version)
    return 0
end

function onDialogButtonClick()
end
