-- What a level of the package brings in: the kinds of board item that it holds and no level before it does, read
-- from the package itself, so that a level that is moved or redrawn still says what is new in it.

local News = {}
_G.News = News

local PACKAGE_ASSET = "bubble-package/novice_package"
local LAYERS = { "bubbles", "covers", "creators" }
-- Board creatures have the kinds from here on, and come before any other news of their level.
local FIRST_CREATURE = 2000

-- The line of play.txt that says what each kind asks of the player. Kinds that share a line share its key.
local LINES = {
    [1] = "NEW_ICE", [2] = "NEW_COPY", [3] = "NEW_SPIKE", [4] = "NEW_MORPH", [5] = "NEW_LIGHTNING",
    [6] = "NEW_FRUIT_BASKET", [9] = "NEW_CLOUD", [10] = "NEW_WOOD", [13] = "NEW_GOLD_COIN", [14] = "NEW_LARGE_BALLOON",
    [16] = "NEW_WEB", [17] = "NEW_COLOR_BOTTLE", [18] = "NEW_COLOR_MINE", [19] = "NEW_LEAVES", [20] = "NEW_GHOST",
    [21] = "NEW_GHOST", [22] = "NEW_POTION", [23] = "NEW_WING", [25] = "NEW_WHEEL", [26] = "NEW_BEE",
    [27] = "NEW_LADYBIRD", [30] = "NEW_SPIKE", [31] = "NEW_SPIKE", [32] = "NEW_WATER_BALLOON", [33] = "NEW_BALLOON",
    [34] = "NEW_BALLOON", [35] = "NEW_BALLOON", [70] = "NEW_FOG",
    [2000] = "NEW_CAT", [2001] = "NEW_DOG", [2002] = "NEW_WORM", [2003] = "NEW_SPARROW", [2004] = "NEW_TREE",
    [2005] = "NEW_OWL", [2006] = "NEW_FIREFLY", [2007] = "NEW_SNAKE", [2008] = "NEW_SPIDER",
}

-- For each level number read so far, the keys of its news in the order its items come. The package is read a level a
-- frame from the start, since reading the whole of it at once takes the main thread for three frames; a level asked
-- for before then reads what it needs at once.
local news, seen, levels

local function openPackage()
    local text
    Varnok.LoadAsset(PACKAGE_ASSET, function(asset) text = asset end)
    if type(text) ~= "string" then return nil end
    return Json.Items((text:gsub("^\239\187\191", "")), "target")
end

local function newsOf(level)
    local creatures, others = {}, {}
    for _, layer in ipairs(LAYERS) do
        local items = type(level) == "table" and level[layer]
        for _, item in ipairs(type(items) == "table" and items or {}) do
            local key = type(item) == "table" and LINES[item.t]
            if key and not seen[key] then
                seen[key] = true
                table.insert(item.t >= FIRST_CREATURE and creatures or others, key)
            end
        end
    end
    for _, key in ipairs(others) do creatures[#creatures + 1] = key end
    return creatures
end

local function readUpTo(number)
    if not news then
        news, seen = {}, {}
        local opened, items = pcall(openPackage)
        levels = opened and items or nil
        if not opened then Varnok.LogError("the levels cannot be read for what they bring in ({0})", items) end
    end
    while levels and #news < number do
        local read, index, level = pcall(levels)
        if not read then
            Varnok.LogError("the levels cannot be read for what they bring in ({0})", index)
            levels = nil
        elseif index == nil then
            levels = nil
        else
            news[index] = newsOf(level)
        end
    end
end

Timer.EachFrame(nil, function()
    readUpTo(#(news or {}) + 1)
    return levels ~= nil
end)

-- The text id of the one line that says what level `number` brings in, or nil when it brings nothing new.
function News.LineOf(number)
    readUpTo(number)
    local keys = news[number]
    return keys and keys[1] and "play." .. keys[1] or nil
end
