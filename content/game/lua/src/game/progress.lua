-- What the player has won and owns. Every change is saved at once and announced as "VELDRANE_FLUSH_GOLD".

local Progress = { LEVEL_COUNT = 40, BOOSTERS = { "rainbow", "bomb", "rocket" } }
_G.Progress = Progress

-- The level that brings in each booster. The client has the same numbers.
Progress.UNLOCK_LEVEL = { rainbow = 17, bomb = 27, rocket = 37 }

local DEFINE_FIRST_COINS = 502
local DEFINE_FIRST_CLEAR_COINS, DEFINE_STAR_COINS = 509, 510
local FIRST_BOOSTERS = 3
local UNREADABLE_COPY = "cfg/unreadable-save-%d.txt"

local save
local openChanges = 0

-- The type of each value that the game keeps; one with none here may be anything.
local VALUE_TYPES = { owed = "table", owedClears = "table", lastCoinVideo = "number", bills = "table", noAds = "boolean" }

-- What an entry of each part of a save must be. A save edited by hand may hold anything, and an entry that does not
-- fit is read as absent, so that play goes on and the next change saves a sound one.
local FITS = {
    items = function(_, count) return type(count) == "number" end,
    levels = function(level, result)
        return type(level) == "number" and level >= 1 and level == math.floor(level) and type(result) == "table"
            and type(result.stars) == "number" and type(result.score) == "number"
    end,
    values = function(key, value) return VALUE_TYPES[key] == nil or type(value) == VALUE_TYPES[key] end,
}

local function newSave()
    local items = { coins = Tables.Define(DEFINE_FIRST_COINS), keys = 0 }
    for _, booster in ipairs(Progress.BOOSTERS) do items[booster] = FIRST_BOOSTERS end
    return { levels = {}, items = items, values = {} }
end

local function changed()
    if openChanges > 0 then return end
    LocalSave.FruitsGameSaveToJson(Json.Encode(save))
    Varnok.FlushGold()
end

-- The first change writes over the save, so one that cannot be read is copied first, to a file no other copy has.
local function keepUnreadable(text)
    local number = 1
    while Varnok.IsFileExists(string.format(UNREADABLE_COPY, number)) do number = number + 1 end
    local copy = string.format(UNREADABLE_COPY, number)
    if Varnok.PCall(Varnok.SaveDataText, copy, text) then return copy end
end

-- The client reads its save during the first scene load, so this must not run before that has ended.
function Progress.Load()
    save = newSave()
    local found, text = LocalSave.GetFruitsGameSave()
    if not found then return end

    local parsed, stored = pcall(Json.Decode, text)
    if not parsed or type(stored) ~= "table" then
        local copy = keepUnreadable(text)
        return Varnok.LogError("the save cannot be read ({0}); it is kept in {1}", stored, copy or "no file")
    end
    for part, entries in pairs(save) do
        local kept = stored[part]
        if kept ~= nil and type(kept) ~= "table" then
            Varnok.LogError("the save's {0} are {1}, which is no table; they are read as absent", part, tostring(kept))
        end
        for key, value in pairs(type(kept) == "table" and kept or {}) do
            if FITS[part](key, value) then
                entries[key] = value
            else
                Varnok.LogError("the save's {0}.{1} is {2} of the wrong type; it is read as absent", part,
                    tostring(key), tostring(value))
            end
        end
    end
    -- Levels before a cleared one count as cleared, so one read as absent leaves no gap.
    for level = 1, table.maxn(save.levels) do save.levels[level] = save.levels[level] or { stars = 0, score = 0 } end
end

-- Makes several changes as one, so that a save never holds only some of them.
function Progress.Together(changes)
    openChanges = openChanges + 1
    Varnok.PCall(changes)
    openChanges = openChanges - 1
    changed()
end

-- 0 to 3.
function Progress.Stars(level)
    return save.levels[level] and save.levels[level].stars or 0
end

function Progress.BestScore(level)
    return save.levels[level] and save.levels[level].score or 0
end

function Progress.TotalStars()
    local total = 0
    for _, result in ipairs(save.levels) do total = total + result.stars end
    return total
end

function Progress.IsCleared(level)
    return save.levels[level] ~= nil
end

-- The furthest level that can be played.
function Progress.CurrentLevel()
    return math.min(#save.levels + 1, Progress.LEVEL_COUNT)
end

-- A booster is of use from the level that brings it in, once the player can play that level: until then, that level.
function Progress.BoosterOpensAt(item)
    local level = Progress.UNLOCK_LEVEL[item]
    if level and Progress.CurrentLevel() < level then return level end
end

function Progress.IsUnlocked(level)
    return level <= Progress.CurrentLevel()
end

-- The coins of a clear are kept with the clear, apart from any prize, and handed out when its dialog shows them.
local function clearsOwed()
    if type(save.values.owedClears) ~= "table" then save.values.owedClears = {} end
    return save.values.owedClears
end

local function oweClearCoins(level, count)
    local owed = clearsOwed()
    local key = tostring(level)
    owed[key] = (tonumber(owed[key]) or 0) + count
end

-- Keeps the best stars and the best score. Levels before it count as cleared. A level pays coins for its first clear
-- and for each star that it gives for the first time, owed in the same save as the clear; returns how many.
function Progress.RecordClear(level, stars, score)
    local oldStars, isFirst = Progress.Stars(level), not Progress.IsCleared(level)
    local coins = (isFirst and Tables.Define(DEFINE_FIRST_CLEAR_COINS) or 0)
        + math.max(0, stars - oldStars) * Tables.Define(DEFINE_STAR_COINS)
    Progress.Together(function()
        for skipped = #save.levels + 1, level - 1 do save.levels[skipped] = { stars = 0, score = 0 } end
        save.levels[level] = { stars = math.max(stars, oldStars), score = math.max(score, Progress.BestScore(level)) }
        if coins > 0 then oweClearCoins(level, coins) end
    end)
    return coins
end

-- An item is "coins", "keys", "bomb", "rocket" or "rainbow".
function Progress.Count(item)
    return save.items[item]
end

function Progress.Add(item, count)
    save.items[item] = save.items[item] + count
    changed()
end

-- False, with nothing taken, when the player has too few.
function Progress.Spend(item, count)
    if save.items[item] < count then return false end
    Progress.Add(item, -count)
    return true
end

-- A prize that is drawn before the player sees it, as the lucky spin's is: saved as owed, with whatever paid for it in
-- the same change, and added to the items when it is handed out, or by Progress.PayForgotten when no screen showed it.
function Progress.Owe(item, count)
    Progress.Together(function()
        Progress.PayOwed()
        save.values.owed = { item = item, count = count }
    end)
end

-- Hands out the coins that the clears of a level owe, for its dialog to show: answers how many, 0 for none.
function Progress.PayClear(level)
    local owed = clearsOwed()
    local key = tostring(level)
    local count = tonumber(owed[key])
    if owed[key] == nil then return 0 end
    Progress.Together(function()
        owed[key] = nil
        if count and count > 0 then Progress.Add("coins", count) end
    end)
    return count or 0
end

-- Hands out what is still owed that no screen has shown, the game having stopped or left that screen first: the
-- prize, then the coins of each clear. Calls show(item, count, level) for each; level is nil for the prize.
function Progress.PayForgotten(show)
    local item, count = Progress.PayOwed()
    if item then show(item, count) end
    local levels = {}
    for key in pairs(clearsOwed()) do levels[#levels + 1] = key end
    table.sort(levels)
    for _, key in ipairs(levels) do
        local coins = Progress.PayClear(key)
        if coins > 0 then show("coins", coins, tonumber(key)) end
    end
end

-- Hands out the prize that is owed: answers the item and the count, or nothing when nothing is owed.
function Progress.PayOwed()
    local owed = save.values.owed
    if owed == nil then return end
    save.values.owed = nil
    local isValid = type(owed) == "table" and type(owed.count) == "number" and save.items[owed.item] ~= nil
    if not isValid then return changed() end
    Progress.Add(owed.item, owed.count)
    return owed.item, owed.count
end

-- Anything else that a screen wants kept: a string, a number, a boolean or a table of those.
function Progress.Get(key)
    return save.values[key]
end

function Progress.Set(key, value)
    save.values[key] = value
    changed()
end
