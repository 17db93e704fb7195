-- drive: --mode updater
-- drive: --mode updater
-- Started as the updater, the client runs the update script first, on its own screen, and only that script's answer
-- starts the game; the game then loads its first scene as in any other start. The second start finds the files of
-- the first and does the same.

local finished = {}
for _, event in ipairs(drive.events()) do
    if event[1] == "SCENE_LOAD_FINISHED" then finished[#finished + 1] = event[2] end
end
assert(#finished == 1 and finished[1] == "login", "the updater did not hand over to the game: " .. table.concat(finished, ", "))

-- The screen goes once the first scene is in; nothing the updater left behind may fail later.
drive.frames(60)
for _, line in ipairs(drive.logs()) do
    assert(line.level ~= "error", line.text)
end
