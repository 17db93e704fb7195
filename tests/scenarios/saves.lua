-- drive:
-- drive:
-- The player's progress outlives the run: the first run hands over a save, the second finds it.
drive.logs()
local kSave = '{"level":7,"stars":"\\u00e9"}'
if os.getenv("DRIVE_RUN") == "1" then
    LocalSave.FruitsGameSaveToJson(kSave)
else
    local has, text = LocalSave.GetFruitsGameSave()
    assert(has and text == kSave, "the save read back as " .. tostring(text))
    assert(LocalSave.GetUpLoadStream():find('"LevelSave"', 1, true), LocalSave.GetUpLoadStream())
end
drive.logs()
