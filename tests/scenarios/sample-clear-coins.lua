-- What a clear pays, with real taps on a fresh save: the first clear of a level pays 20 coins and 10 for each star,
-- into the save at once, and the clear dialog says how many; the same level cleared again pays only for stars that
-- it had not given before, and the dialog shows no coins when there are none. Pictures go to SCREENSHOTS when it is set.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local settle, picture, isOpen = Screens.settle, Screens.picture, Screens.isOpen
local FIRST_CLEAR_COINS, STAR_COINS = 20, 10

-- Aims below a bubble of the shot's colour, as a player who looks would; at an angle when there is none.
local function aim(board)
    local shot = board.shooter
    local taken = {}
    for _, b in ipairs(board.bubbles) do taken[b.y * 1000 + b.x] = true end
    for _, b in ipairs(board.bubbles) do
        if shot and b.c == shot.c and not taken[(b.y + 1) * 1000 + b.x] then
            local ok = pcall(drive.aimSpot, b.x, b.y + 1)
            if ok then return b.x, b.y + 1 end
        end
    end
end

-- Plays the level on show to its clear and returns the stars that it gave.
local function clear()
    Screens.untilPlayable()
    drive.events()
    local stars = 0
    for _ = 1, 60 do
        local board = drive.board()
        if board.state ~= "PLAY" then break end
        local x, y = aim(board)
        if x then drive.shoot(x, y) else drive.shoot(90) end
    end
    for _, event in ipairs(drive.events()) do
        if event[1] == "VELDRANE_GAINSTAR" then stars = math.max(stars, event[2]) end
    end
    drive.wait("VELDRANE_PUZZLE_CLEARED", 60)
    Screens.waitFor(function() return isOpen("Cleared") end, "the clear dialog did not open", 300)
    settle()
    for _, event in ipairs(drive.events()) do
        if event[1] == "VELDRANE_GAINSTAR" then stars = math.max(stars, event[2]) end
    end
    return stars
end

local shownCoins = Screens.clearedCoins

drive.frames(150)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()
local coins = Progress.Count("coins")
drive.tap("Map/Bottom/Start")
local stars = clear()
assert(stars >= 1, "a clear gave no star")
local paid = FIRST_CLEAR_COINS + STAR_COINS * stars
assert(Progress.Count("coins") == coins + paid, ("the first clear paid %d, not %d"):format(Progress.Count("coins") - coins, paid))
assert(shownCoins() == "+" .. paid, ("the dialog shows %s, not +%d"):format(tostring(shownCoins()), paid))
picture("cleared-first")

-- Again: the level's stars are those of the better clear, and only a new star pays.
drive.tap("Cleared/Body/Map")
drive.wait("SCENE_LOAD_FINISHED")
settle()
coins = Progress.Count("coins")
drive.tap("Map/Scroll/View/List/MapPage/RADIO-1")
local again = clear()
local due = STAR_COINS * math.max(0, again - stars)
assert(Progress.Count("coins") == coins + due, ("a second clear paid %d, not %d"):format(Progress.Count("coins") - coins, due))
assert(shownCoins() == (due > 0 and "+" .. due or nil), "the dialog shows " .. tostring(shownCoins()))
picture("cleared-again")
