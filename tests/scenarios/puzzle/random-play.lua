-- The random player of _player.lua, twice with one seed: the second run must play the same game, board for board.
-- Here it fires eight shots at each level of the sample package, and then only shoots, carelessly, at a few levels
-- to their end, continuing and retrying as they fail. The environment sets one longer leg in their place, as scripts/long does:
--   RANDOM_PLAY_SHOTS            shots in all
--   RANDOM_PLAY_SHOTS_PER_LEVEL  at most at one level before the next (every level plays to its end without it)
--   RANDOM_PLAY_FIRST_LEVEL      where it starts (1)
--   RANDOM_PLAY_DIGESTS          where it writes its digests (random-play-RUN.digests in the working folder)
--   RANDOM_PLAY_COMPARE          digests of an earlier run of the same seed to hold it to (the first run's, in run 2)
--   RANDOM_PLAY_PROGRESS         prints a line every that many shots
-- drive: --seed 3
-- drive: --seed 3

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/puzzle/"
local Player = assert(loadstring(assert(io.open(here .. "_player.lua")):read("*a")))()

local function setting(name, default)
    local value = os.getenv(name)
    return value ~= nil and value ~= "" and value or default
end

local run = tonumber(os.getenv("DRIVE_RUN")) or 1
local legs = { { shots = 320, shotsPerLevel = 8 }, { shots = 120, firstLevel = 12, careless = true, plain = true } }
if setting("RANDOM_PLAY_SHOTS") then
    legs = { {
        shots = tonumber(setting("RANDOM_PLAY_SHOTS")),
        shotsPerLevel = tonumber(setting("RANDOM_PLAY_SHOTS_PER_LEVEL")),
        firstLevel = tonumber(setting("RANDOM_PLAY_FIRST_LEVEL")),
    } }
end
local summary = Player.run({
    legs = legs,
    digests = setting("RANDOM_PLAY_DIGESTS", ("random-play-%d.digests"):format(run)),
    compare = setting("RANDOM_PLAY_COMPARE", run == 2 and "random-play-1.digests" or nil),
    progress = tonumber(setting("RANDOM_PLAY_PROGRESS")),
    moveCounts = Player.moveCounts(here .. "../../../content/"),
})

local names = {}
for name in pairs(summary) do names[#names + 1] = name end
table.sort(names)
local parts = {}
for i, name in ipairs(names) do parts[i] = ("%s %d"):format(name, summary[name]) end
print(table.concat(parts, ", "))
