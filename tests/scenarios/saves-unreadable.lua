-- drive:
-- drive:
-- drive:
-- A save that the game cannot read is copied before the first change writes over it, and no later copy takes the
-- place of an earlier one.
local run = tonumber(os.getenv("DRIVE_RUN"))
local damaged = { "first {damaged", "second [damaged" }

local function taken(pattern)
    local found
    for _, line in ipairs(drive.logs()) do
        if line.level == "error" and line.text:find(pattern, 1, true) then
            found = true
        else
            assert(line.level ~= "error", line.text)
        end
    end
    return found
end

if run > 1 then
    local copy = ("cfg/unreadable-save-%d.txt"):format(run - 1)
    assert(taken(copy), "the error names " .. copy)
    assert(not Progress.IsCleared(1) and Progress.Count("bomb") == 3, "the game starts as new")
    -- The first change writes the save.
    local coins = Progress.Count("coins")
    Progress.Add("coins", 5)
    local _, text = LocalSave.GetFruitsGameSave()
    assert(Json.Decode(text).items.coins == coins + 5, text)
    for number = 1, run - 1 do
        local kept = Varnok.LoadDataText(("cfg/unreadable-save-%d.txt"):format(number))
        assert(kept == damaged[number], ("copy %d holds %s"):format(number, tostring(kept)))
    end
else
    drive.logs()
end
if damaged[run] then LocalSave.FruitsGameSaveToJson(damaged[run]) end
