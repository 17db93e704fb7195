-- Each of the nine creatures on a small board of its own, shot with real touches: it comes in with the level, casts,
-- is hurt by shots that land within its reach (a bomb's blast for those that plain shots cannot hurt) and dies,
-- leaving its cell, while the turns go on ending and the score holds.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/creatures/"
local Board = assert(loadstring(assert(io.open(here .. "_board.lua")):read("*a")))()

local BURN_SOUND = 802
local MAX_SHOTS = 40
local DEATH_FRAMES = 90
local BOOSTER_LOADED = 0
-- A level past the bomb's first, so that bombs can be loaded.
local BOMB_LEVEL = 40

-- Walls of yellow (3) and blue (2) with lone reds (0) in them, so that red is dealt; the creature "C" hangs in them.
local SMALL = {
    "3230323032",
    "232.C.323",
    "3........3",
}
local LARGE = {
    "3230...032",
    "232.C.323",
    "32......23",
}
-- The worm fills its row and those on either side.
local WORM = {
    "3230323032",
    ".........",
    "....C.....",
    ".........",
    "32........",
}
-- A pair of reds within two rings of the owl, at (3, 0) and (2, 1), for the match that stuns it.
local OWL = {
    "3230...032",
    "230.C.023",
    "32......23",
}

-- kind: the type; rows; reach: the rings within which a landing shot hurts; idle: the turns before the first cast,
-- spent out of reach; cast: a sound, or a test of the board, that tells the spell; hit: the sound of a hit, if any;
-- bombs: plain shots do not hurt it.
local KINDS = {
    { name = "cat", kind = 2000, rows = SMALL, reach = 1, idle = 3, cast = 804, hit = 852,
      castBoard = function(b) return #b.covers > 0 and b.covers[1].t == 70 end },
    { name = "dog", kind = 2001, rows = SMALL, reach = 1, idle = 3, cast = 811, hit = 853 },
    { name = "worm", kind = 2002, rows = WORM, reach = 2, idle = 3, hit = 902,
      castBoard = function(b) return Board.count(b, function(c) return c.t == 0 end) > 4 end },
    { name = "sparrow", kind = 2003, rows = SMALL, reach = 1, idle = 3, cast = 602, hit = 854 },
    { name = "tree demon", kind = 2004, rows = LARGE, reach = 2, idle = 3, cast = 805, bombs = true },
    { name = "owl", kind = 2005, rows = OWL, reach = 2, idle = 0, bombs = true },
    { name = "firefly", kind = 2006, rows = SMALL, reach = 1, idle = 3, cast = 903,
      castBoard = function(b) return Board.count(b, function(c) return c.t == 2 end) > 0 end },
    { name = "snake", kind = 2007, rows = LARGE, reach = 2, idle = 0, hit = 904, bombs = true, shielded = true },
    { name = "spider", kind = 2008, rows = SMALL, reach = 1, idle = 3, cast = 812, hit = 857,
      castBoard = function(b) return #b.covers > 0 and b.covers[1].t == 16 end },
}

local function creatureOf(state, kind)
    local carrier = assert(Board.find(state, kind), "the creature has left the board")
    return carrier.x, carrier.y
end

-- A shot that touches nothing red, at least a ring beyond the creature's reach.
local function shootIdle(kind)
    local state = Board.read()
    local x, y = creatureOf(state, kind.kind)
    local near = Board.rings(x, y, kind.reach + 1)
    local tx, ty = Board.pick(state, function(cx, cy, group) return not near[cx .. "," .. cy] and group < 3 end)
    if not tx then tx, ty = Board.pick(state, function(cx, cy) return not near[cx .. "," .. cy] end) end
    assert(tx, kind.name .. ": no cell out of reach is left\n" .. Board.show(state))
    drive.shoot(tx, ty)
end

local function loadBomb(kind)
    assert(BubblePuzzle.ClickUseBomb() == BOOSTER_LOADED, kind.name .. ": no bomb was loaded")
    drive.frames(30)
end

-- A shot within reach that pops nothing, or with a bomb anything within reach.
local function shootNear(kind, plain)
    local state = Board.read()
    local x, y = creatureOf(state, kind.kind)
    local reach = Board.rings(x, y, kind.reach)
    local bomb = kind.bombs and not plain
    if bomb then loadBomb(kind) end
    state = Board.read()
    local tx, ty = Board.pick(state, function(cx, cy, group)
        return reach[cx .. "," .. cy] and (bomb or group < 3)
    end)
    -- The walls are never far from a pair of the shooter's colour; a burst beside the creature will do then.
    if not tx then tx, ty = Board.pick(state, function(cx, cy) return reach[cx .. "," .. cy] end) end
    -- No room within reach (the worm lays its rows full, the firefly's copies close it in): the nearest bomb
    -- beyond it makes some.
    if not tx and not bomb then loadBomb(kind) end
    for rings = kind.reach + 1, kind.reach + 4 do
        if tx then break end
        local beyond = Board.rings(x, y, rings)
        tx, ty = Board.pick(Board.read(), function(cx, cy) return beyond[cx .. "," .. cy] end)
    end
    assert(tx, kind.name .. ": no cell near it is free\n" .. Board.show(state))
    drive.shoot(tx, ty)
end

local function playKind(kind)
    drive.play(Board.level(kind.rows, kind.kind, { 0 }, MAX_SHOTS + 10), { bomb = MAX_SHOTS, index = BOMB_LEVEL })
    local state = Board.read()
    creatureOf(state, kind.kind)
    assert(state.score == 0 and state.state == "PLAY", kind.name .. ": " .. state.state)
    local sounds = Board.sounds({})

    for _ = 1, kind.idle do shootIdle(kind) end
    if kind.name == "owl" then
        -- A red shot that bursts the pair of its bubbles: the owl is stunned at its turn, and hoots.
        for _ = 1, 8 do
            local b = Board.read()
            local tx, ty
            if b.shooter.c == 0 then tx, ty = Board.pick(b, function(cx, cy) return cx == 2 and cy == 2 end) end
            if tx then
                drive.shoot(tx, ty)
                break
            end
            shootIdle(kind)
        end
        drive.frames(60)
        assert(Board.sounds(sounds)[856], "owl: the stun did not come")
    end
    if kind.shielded then
        -- A plain shot within reach glances off a shield and does no harm.
        shootNear(kind, true)
        drive.frames(60)
        assert(Board.sounds(sounds)[850], "snake: no shield stopped the shot")
        assert(not sounds[kind.hit], "snake: hurt through its shields")
    end
    drive.frames(120)
    Board.sounds(sounds)
    if kind.cast then assert(sounds[kind.cast], kind.name .. ": no sound of its spell") end
    if kind.castBoard then assert(kind.castBoard(Board.read()), kind.name .. ": its spell left no mark on the board") end

    local shots = 0
    while Board.find(Board.read(), kind.kind) and shots < MAX_SHOTS do
        shootNear(kind)
        shots = shots + 1
        drive.frames(DEATH_FRAMES)
    end
    state = Board.read()
    Board.sounds(sounds)
    assert(not Board.find(state, kind.kind), ("%s: alive after %d shots"):format(kind.name, shots))
    assert(sounds[BURN_SOUND], kind.name .. ": it did not burn away")
    if kind.hit then assert(sounds[kind.hit], kind.name .. ": no cry when hit") end
    assert(state.state == "PLAY" or state.state == "FINAL", kind.name .. ": " .. state.state)
    assert(state.score % 10 == 0, state.score)
    print(("%s: dead after %d shots, score %d"):format(kind.name, shots, state.score))
end

for _, kind in ipairs(KINDS) do
    if not os.getenv("ONLY") or os.getenv("ONLY") == kind.name then playKind(kind) end
end
