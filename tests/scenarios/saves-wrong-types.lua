-- drive:
-- drive:
-- A save edited by hand may hold values of the wrong type. Each is named once as the save is read and taken for
-- absent; the rest of the save holds, and every change is saved again.
local kEdited = Json.Encode({
    items = { coins = "abc", keys = 2, bomb = { 1 }, rocket = 5 },
    levels = { { stars = 3, score = 900 }, "abc", { stars = "2", score = 10 }, { stars = 1, score = 40 } },
    values = { lastCoinVideo = "abc", noAds = "yes", bills = 7, theme = "dark" },
})
if os.getenv("DRIVE_RUN") == "1" then return LocalSave.FruitsGameSaveToJson(kEdited) end

local named = {}
for _, line in ipairs(drive.logs()) do
    if line.level == "error" then
        assert(line.text:find("of the wrong type; it is read as absent", 1, true), line.text)
        named[#named + 1] = line.text:match("the save's (%S+) is")
    end
end
table.sort(named)
assert(table.concat(named, " ") == "items.bomb items.coins levels.2 levels.3 values.bills values.lastCoinVideo "
    .. "values.noAds", table.concat(named, " "))

local firstCoins = Tables.Define(502)
assert(Progress.Count("coins") == firstCoins and Progress.Count("bomb") == 3, "a new player's coins and bombs")
assert(Progress.Count("keys") == 2 and Progress.Count("rocket") == 5, "what fits is read")
assert(Progress.Stars(1) == 3 and Progress.Stars(4) == 1, "the sound levels are read")
assert(Progress.IsCleared(2) and Progress.Stars(2) == 0 and Progress.Stars(3) == 0, "the levels between count as cleared")
assert(Progress.CurrentLevel() == 5 and Progress.TotalStars() == 4, "the way on")
assert(Progress.Get("lastCoinVideo") == nil and Progress.Get("theme") == "dark", "values")

-- Play goes on, and each change is saved with nothing more said.
Progress.Add("coins", 5)
assert(Progress.Spend("coins", 1) and Progress.Spend("bomb", 1), "spending")
Progress.Set("noAds", true)
drive.frames(2)
local _, text = LocalSave.GetFruitsGameSave()
local saved = Json.Decode(text)
assert(saved.items.coins == firstCoins + 4 and saved.items.bomb == 2 and saved.values.noAds == true, text)
for _, line in ipairs(drive.logs()) do assert(line.level ~= "error", line.text) end
