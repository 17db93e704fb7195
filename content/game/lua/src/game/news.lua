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

-- For each level number, the keys of its news in the order its items come.
local news

local function readPackage()
    local text
    Varnok.LoadAsset(PACKAGE_ASSET, function(asset) text = asset end)
    if type(text) ~= "string" then return {} end
    local parsed, package = pcall(Json.Decode, (text:gsub("^\239\187\191", "")))
    if not parsed or type(package) ~= "table" or type(package.target) ~= "table" then
        Varnok.LogError("the levels cannot be read for what they bring in ({0})", package)
        return {}
    end
    return package.target
end

local function findNews()
    local found, seen = {}, {}
    for number, level in ipairs(readPackage()) do
        local creatures, others = {}, {}
        for _, layer in ipairs(LAYERS) do
            for _, item in ipairs(type(level[layer]) == "table" and level[layer] or {}) do
                local key = LINES[item.t]
                if key and not seen[key] then
                    seen[key] = true
                    table.insert(item.t >= FIRST_CREATURE and creatures or others, key)
                end
            end
        end
        for _, key in ipairs(others) do creatures[#creatures + 1] = key end
        found[number] = creatures
    end
    return found
end

-- The text id of the one line that says what level `number` brings in, or nil when it brings nothing new.
function News.LineOf(number)
    news = news or findNews()
    local keys = news[number]
    return keys and keys[1] and "play." .. keys[1] or nil
end
