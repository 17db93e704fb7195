-- A seeded random player over the levels of the sample package. Besides aiming at random angles it loads boosters,
-- swaps the shooter's bubbles, continues or retries a failed level, reloads the level in the middle of a turn or of its
-- load, and leaves for the map or the title and comes back, each at random moments. After every turn it holds what
-- must be true of the board, and it writes a digest of the board, so that two runs of one seed can be compared turn by
-- turn. The random choices come from Lua's generator, which the client seeds from --seed.
--
-- Player.run(options) plays one leg after the other, each {shots =, shotsPerLevel =, firstLevel =, careless =,
-- plain =}: until it has fired that many shots, at most shotsPerLevel at one level before it moves on (one level
-- plays to its end without it), starting at firstLevel (1) and going on to the next level, and after the last back
-- to the first. A careless leg plays every level carelessly, and not only some; a plain one only shoots, and does
-- none of the other things until a level ends. Its options:
--   legs            the list of legs
--   moveCounts      the moves that each level opens with
--   digests         a file to write the digests to, one line a turn
--   compare         a file of digests from another run of the same seed: the first line that differs is an error
--   progress        print a line every that many shots
-- It returns a summary: shots, turns and how often it did each of the other things.

local Player = {}

local LEVELS = 40
-- As a level past all tutorials and booster unlocks, so that every booster is there to use.
local INDEX_OFFSET = 100
local STOCK = 999
-- What a continue costs, and what it gives.
local CONTINUE_COINS, CONTINUE_MOVES = 120, 5

local STATES = { PENDING = true, PLAY = true, PAUSE = true, FINAL = true, OVER = true }
local BOOSTERS = {
    { name = "Bomb", item = "bomb", type = 7 },
    { name = "Rocket", item = "rocket", type = 12 },
    { name = "Rainbow", item = "rainbow", type = 8 },
}
local BOOSTER_TYPES = {}
for _, booster in ipairs(BOOSTERS) do BOOSTER_TYPES[booster.type] = true end
-- What holds a bubble up besides the top row: creatures' further cells, worms and clouds; ropes and wheels as covers.
local ANCHOR_TYPES = { [9] = true, [43] = true, [2002] = true }
local ANCHOR_COVERS = { [16] = true, [25] = true }

-- Chances per turn, taken in this order from one draw.
local MOMENTS = {
    { name = "booster", chance = 0.10 },
    { name = "cancel", chance = 0.02 },
    { name = "swap", chance = 0.10 },
    { name = "busyTap", chance = 0.03 },
    { name = "reload", chance = 0.03 },
    { name = "reloadLoading", chance = 0.01 },
    { name = "leave", chance = 0.02 },
}
local MOMENT_TOTAL = 0
for _, moment in ipairs(MOMENTS) do MOMENT_TOTAL = MOMENT_TOTAL + moment.chance end
-- In the middle of a turn: up to this many frames after the finger lifts.
local MID_TURN_FRAMES = 150
-- In the middle of a load: up to this many frames after it starts.
local MID_LOAD_FRAMES = 20
-- After a turn the board rests for a random while; now and then long enough for every late animation.
local SHORT_REST_FRAMES, LONG_REST_FRAMES, LONG_REST_CHANCE = 20, 300, 0.05
local READY_SECONDS, SCENE_SECONDS, END_SECONDS = 10, 30, 60
local FRAMES_PER_SECOND = 60

local CONTINUE_CHANCE, RETRY_CHANCE = 0.6, 0.2
-- No finger is quicker to a dialog's button than this, once the dialog is there.
local REACTION_FRAMES = 10
-- A press this soon after a tap and near it is the second of a double tap on what was tapped, even once that has gone
-- with its dialog, and aims at nothing: so the finger that tapped a dialog's button lets this pass before it aims.
local DOUBLE_TAP_FRAMES = 22
-- Of playing a level carelessly, and how far below the pause button's middle a careless finger stays, in pixels.
local CARELESS_CHANCE, TOP_BAR_MARGIN = 0.3, 100
-- The angles, in degrees, at which a finger in the aiming area can aim.
local LOWEST_AIM, HIGHEST_AIM = 22, 158

-- The player says where it was when anything fails; this one says what.
local function failure(message, ...)
    error(message:format(...), 0)
end

-- Runs frames until `test` holds, for at most `seconds` of game time.
local function waitFor(test, seconds, what)
    for _ = 0, seconds * FRAMES_PER_SECOND do
        if test() then return end
        drive.frames(1)
    end
    failure("%s within %d s", what, seconds)
end

local function randomAngle()
    return LOWEST_AIM + math.random() * (HIGHEST_AIM - LOWEST_AIM)
end

local function isOpen(name)
    return Qgui[name] ~= nil and Qgui[name].Component:IsShown()
end

-- A 32-bit hash of a text, exact in Lua's doubles.
local function hash(text)
    local h = 5381
    for i = 1, #text, 64 do
        local bytes = { text:byte(i, i + 63) }
        for j = 1, #bytes do h = (h * 33 + bytes[j]) % 4294967296 end
    end
    return h
end

local function cellsText(list)
    local parts = {}
    for i, b in ipairs(list) do parts[i] = ("%d,%d:%d/%d"):format(b.x, b.y, b.c, b.t) end
    return table.concat(parts, " ")
end

local function boardText(board)
    local shooter = board.shooter and ("%d/%d"):format(board.shooter.c, board.shooter.t) or "-"
    return ("%s %d %d %s|%s|%s|%s"):format(board.state, board.score, board.moves, shooter, cellsText(board.bubbles),
        cellsText(board.covers), cellsText(board.creators))
end

-- The colours of the board's bubbles, a two-colour bubble's both.
local function colorsOf(board)
    local colors = {}
    for _, b in ipairs(board.bubbles) do
        if b.c > 9 then
            colors[b.c % 10], colors[math.floor(b.c / 10) - 1] = true, true
        else
            colors[b.c] = true
        end
    end
    return colors
end

-- The cells next to a cell, whichever way the rows are shifted: a bubble that reaches no anchor even so is loose.
local function nearCells(x, y)
    return { { x - 1, y }, { x + 1, y }, { x - 1, y - 1 }, { x, y - 1 }, { x + 1, y - 1 }, { x - 1, y + 1 },
        { x, y + 1 }, { x + 1, y + 1 } }
end

-- The first bubble that hangs from nothing, or nil.
local function looseBubble(board)
    local at, held, queue = {}, {}, {}
    local function key(x, y) return y * 1000 + x end
    for _, b in ipairs(board.bubbles) do at[key(b.x, b.y)] = b end
    local anchoredCells = {}
    for _, cover in ipairs(board.covers) do
        if ANCHOR_COVERS[cover.t] then anchoredCells[key(cover.x, cover.y)] = true end
    end
    for k, b in pairs(at) do
        if b.y == 0 or ANCHOR_TYPES[b.t] or anchoredCells[k] then
            held[k] = true
            queue[#queue + 1] = b
        end
    end
    local i = 1
    while queue[i] do
        local b = queue[i]
        i = i + 1
        for _, cell in ipairs(nearCells(b.x, b.y)) do
            local k = key(cell[1], cell[2])
            if at[k] and not held[k] then
                held[k] = true
                queue[#queue + 1] = at[k]
            end
        end
    end
    for _, b in ipairs(board.bubbles) do
        if not held[key(b.x, b.y)] then return b end
    end
end

function Player.run(options)
    local level = 1
    local summary = { shots = 0, turns = 0, levels = 0, cleared = 0, failed = 0 }
    for _, moment in ipairs(MOMENTS) do summary[moment.name] = 0 end
    summary.continue, summary.retry = 0, 0

    local digests = options.digests and assert(io.open(options.digests, "w"))
    local expected = options.compare and assert(io.open(options.compare, "r"))
    local turn = 0
    local where = "start"

    local function record(board)
        turn = turn + 1
        local line = ("%d %s %08x"):format(turn, where, hash(boardText(board)))
        if digests then digests:write(line, "\n") end
        if expected then
            local other = expected:read("*l")
            if other ~= line then
                failure("the same seed played otherwise at turn %d: %s, not %s", turn, line, tostring(other))
            end
        end
    end

    local function takeErrors()
        for _, entry in ipairs(drive.logs()) do
            if entry.level == "error" then failure("an error was logged: %s", entry.text) end
        end
    end

    local function check(condition, message, ...)
        if not condition then failure(message, ...) end
    end

    -- The events of the level since it opened.
    local events, stars = {}, 0
    local function count(name, from)
        local found = 0
        for i = from or 1, #events do
            if events[i][1] == name then found = found + 1 end
        end
        return found
    end
    local function collect()
        for _, event in ipairs(drive.events()) do
            events[#events + 1] = event
            if event[1] == "VELDRANE_GAINSTAR" then
                check(event[2] <= stars + 1, "a star was skipped: %d after %d", event[2], stars)
                stars = math.max(stars, event[2])
            end
        end
    end
    local function forgetEvents()
        drive.events()
        events, stars = {}, 0
    end

    local function trial()
        return { index = level + INDEX_OFFSET, bomb = STOCK, rocket = STOCK, rainbow = STOCK, keys = STOCK }
    end

    -- The level as it opens: no points yet, all its moves, and a shooter.
    local function checkFresh(board)
        check(board.state == "PLAY", "the level opened in %s", board.state)
        check(board.score == 0, "the level opened with %d points", board.score)
        check(board.moves == options.moveCounts[level], "the level opened with %d moves, not %d", board.moves,
            options.moveCounts[level])
        check(board.shooter ~= nil, "the level opened with no shooter")
        check(looseBubble(board) == nil, "the level opened with a loose bubble")
    end

    local function open()
        drive.play(level, trial())
        forgetEvents()
        local board = drive.board()
        checkFresh(board)
        record(board)
        takeErrors()
        return board
    end

    -- What every turn must leave.
    local function checkTurn(before, after)
        check(STATES[after.state], "the state is %s", tostring(after.state))
        check(after.moves == before.moves - 1, "moves went from %d to %d", before.moves, after.moves)
        check(after.score >= before.score, "the score fell from %d to %d", before.score, after.score)
        check(after.score % 10 == 0, "the score %d is no multiple of 10", after.score)
        local loose = looseBubble(after)
        check(loose == nil, "the bubble at %d,%d hangs from nothing", loose and loose.x or 0, loose and loose.y or 0)
        if after.state == "PLAY" then
            check(after.moves > 0, "play goes on without moves")
            check(#after.bubbles > 0, "play goes on on a cleared board")
            check(after.shooter ~= nil, "no shooter at rest")
        end
    end

    local function rest()
        local frames = math.random() < LONG_REST_CHANCE and LONG_REST_FRAMES or math.random(0, SHORT_REST_FRAMES)
        drive.frames(frames)
        collect()
        local board = drive.board()
        if board.state == "PLAY" then
            check(board.shooter ~= nil, "no shooter at rest")
            check(Dialog.Top() == nil, "the %s dialog is open in play", Dialog.Top() and Dialog.Top().name)
        end
        return board
    end

    -- A careless player aims under a bubble of another colour than the shot's, so that some levels run out of moves.
    local careless = false
    local function carelessAim(board)
        local shot = board.shooter
        local taken, targets = {}, {}
        for _, b in ipairs(board.bubbles) do taken[b.y * 1000 + b.x] = true end
        for _, b in ipairs(board.bubbles) do
            if b.t == 0 and b.c ~= shot.c and not taken[(b.y + 1) * 1000 + b.x] then
                targets[#targets + 1] = { b.x, b.y + 1 }
            end
        end
        -- Well below the top bar, whose buttons would take the touch.
        local _, pauseY = drive.locate("Play/Top/Pause")
        while #targets > 0 do
            local target = table.remove(targets, math.random(#targets))
            local ok, _, screenY = pcall(drive.aimSpot, target[1], target[2])
            if ok and screenY < pauseY - TOP_BAR_MARGIN then return target[1], target[2] end
        end
    end

    local function shoot(before)
        local x, y
        if careless and before.shooter and before.shooter.t == 0 then x, y = carelessAim(before) end
        -- Too flat an aim fires nothing, and a finger tries again at an angle.
        local fired = false
        if x then
            local ok, message = pcall(drive.shoot, x, y)
            if not ok and not tostring(message):find("the touch fired no shot", 1, true) then error(message, 0) end
            fired = ok
        end
        if not fired then drive.shoot(randomAngle()) end
        summary.shots = summary.shots + 1
        summary.turns = summary.turns + 1
        local after = drive.board()
        checkTurn(before, after)
        record(after)
        takeErrors()
        if options.progress and summary.shots % options.progress == 0 then
            print(("%d shots, level %d"):format(summary.shots, level))
        end
        return after
    end

    -- Lifts a finger that fires, and leaves the turn running.
    local function startShot()
        local x, y = drive.aimSpot(randomAngle())
        drive.touch("down", x, y)
        drive.frames(3)
        drive.touch("up", x, y)
        drive.frames(1)
        summary.shots = summary.shots + 1
    end

    local function pickMoment()
        local draw = math.random() * (MOMENT_TOTAL > 1 and MOMENT_TOTAL or 1)
        for _, moment in ipairs(MOMENTS) do
            if draw < moment.chance then return moment.name end
            draw = draw - moment.chance
        end
    end

    local function waitReady(what)
        waitFor(drive.puzzleReady, READY_SECONDS, what)
    end

    local moments = {}

    -- A booster from the bottom bar, fired at once: it takes one from the stock, less what the turn brought.
    function moments.booster(before)
        local booster = BOOSTERS[math.random(#BOOSTERS)]
        local stock = Qgui.Play.stock[booster.item]
        drive.tap("Play/Bottom/Items/" .. booster.name)
        local loaded = drive.board()
        check(loaded.shooter and loaded.shooter.t == booster.type, "the %s did not load", booster.name)
        check(loaded.moves == before.moves, "loading the %s took a move", booster.name)
        waitReady("the shooter did not come back after the " .. booster.name .. " loaded")
        collect()
        local from = #events + 1
        local after = shoot(before)
        if after.state == "PLAY" then
            collect()
            local left = stock - 1 + count("VELDRANE_ADDITEM_" .. booster.name:upper(), from)
            check(Qgui.Play.stock[booster.item] == left, "the %s stock is %d, not %d", booster.item,
                Qgui.Play.stock[booster.item], left)
        end
        return after
    end

    -- A booster loaded and put back: the shooter's own bubble returns.
    function moments.cancel(before)
        local booster = BOOSTERS[math.random(#BOOSTERS)]
        drive.tap("Play/Bottom/Items/" .. booster.name)
        -- The button takes no tap while the booster is still on its way in.
        waitReady("the shooter did not settle after the " .. booster.name .. " loaded")
        drive.frames(math.random(0, 10))
        drive.tap("Play/Bottom/Cancel")
        waitReady("the shooter did not come back after a cancel")
        local board = drive.board()
        -- The same bubble, unless its colour has left the rows near the shooter: then one that is still on the board.
        local back, kept = board.shooter, before.shooter
        check(back and back.t == kept.t, "a cancel gave back no bubble of type %d", kept.t)
        check(back.c == kept.c or colorsOf(board)[back.c], "a cancel gave back colour %d, which is not on the board",
            back.c)
        check(board.moves == before.moves, "a cancel took a move")
        return board
    end

    function moments.swap(before)
        drive.tap("Play/Puzzle/Base/Shooter/Swap")
        drive.frames(math.random(0, 10))
        waitReady("the shooter did not settle after a swap")
        local board = drive.board()
        check(board.moves == before.moves, "a swap took a move")
        check(board.shooter ~= nil, "no shooter after a swap")
        return board
    end

    -- A booster's button or the swap tapped while the turn runs: the turn takes its one move all the same, and what the
    -- tap loaded once the shooter was back is put back.
    function moments.busyTap(before)
        startShot()
        drive.frames(math.random(0, MID_TURN_FRAMES))
        local buttons = { "Bottom/Items/Bomb", "Bottom/Items/Rocket", "Bottom/Items/Rainbow", "Puzzle/Base/Shooter/Swap" }
        drive.tap("Play/" .. buttons[math.random(#buttons)])
        waitFor(drive.turnEnded, READY_SECONDS, "the turn did not end")
        summary.turns = summary.turns + 1
        local after = drive.board()
        checkTurn(before, after)
        record(after)
        takeErrors()
        if after.state ~= "PLAY" then return after end
        waitReady("the shooter did not settle after a tap in the turn")
        local board = drive.board()
        if board.shooter and BOOSTER_TYPES[board.shooter.t] then
            drive.tap("Play/Bottom/Cancel")
            waitReady("the shooter did not come back after a cancel")
            board = drive.board()
        end
        check(board.moves == after.moves, "a tap in the turn took a move")
        return board
    end

    -- The level opened afresh while the shot is still on its way or the board is still answering it.
    function moments.reload()
        startShot()
        drive.frames(math.random(0, MID_TURN_FRAMES))
        return open()
    end

    -- The level asked for again while it is still loading.
    function moments.reloadLoading()
        Nav.Play(level, trial())
        drive.frames(math.random(0, MID_LOAD_FRAMES))
        return open()
    end

    -- To the map or the title, now and then in the middle of a turn, and now and then loading that scene once more
    -- while it loads; then back.
    function moments.leave()
        if math.random() < 0.5 then
            startShot()
            drive.frames(math.random(0, MID_TURN_FRAMES))
        end
        local scene = math.random() < 0.5 and "map" or "login"
        Nav.Go(scene)
        if math.random() < 0.5 then
            drive.frames(math.random(0, MID_LOAD_FRAMES))
            Varnok.LoadScene(scene, true, scene == "login" and 11000 or 0)
        end
        waitFor(function() return Nav.Current() == scene end, SCENE_SECONDS, "the " .. scene .. " did not open")
        drive.frames(math.random(0, MID_LOAD_FRAMES))
        takeErrors()
        return open()
    end

    -- The level's end: the dialog that follows it, and what the player does there. True when play goes on here.
    local function finish(board)
        local name = board.state == "FINAL" and "VELDRANE_PUZZLE_CLEARED" or "VELDRANE_PUZZLE_FAIL"
        local dialog = board.state == "FINAL" and "Cleared" or "Failed"
        -- The event may have come already, while the player waited for the turn.
        collect()
        if count(name) == 0 then
            drive.wait(name, END_SECONDS)
            collect()
        end
        waitFor(function() return isOpen(dialog) end, READY_SECONDS, "the " .. dialog .. " dialog did not open")
        drive.frames(REACTION_FRAMES + math.random(0, MID_LOAD_FRAMES))
        if dialog == "Cleared" then
            check(count("VELDRANE_PUZZLE_CLEARSTART") == 1, "the clear started %d times",
                count("VELDRANE_PUZZLE_CLEARSTART"))
            check(count("VELDRANE_PUZZLE_FAIL") == 0, "a cleared level failed")
            summary.cleared = summary.cleared + 1
            return false
        end
        check(count("VELDRANE_PUZZLE_CLEARSTART") == 0, "a failed level started its clear")
        summary.failed = summary.failed + 1
        check(board.moves == 0, "a fail with %d moves left", board.moves)
        local choice = math.random()
        if choice < CONTINUE_CHANCE then
            summary.continue = summary.continue + 1
            -- Always, so that a run on the data of an earlier one writes the save, and draws its key, as that did.
            Progress.Add("coins", CONTINUE_COINS)
            -- The last falls of the turn may still be scoring, even once play goes on.
            local failed = drive.board()
            drive.tap("Failed/Body/Buy")
            drive.frames(DOUBLE_TAP_FRAMES)
            waitReady("play did not go on after a continue")
            drive.events()
            events = {}
            local after = drive.board()
            check(after.state == "PLAY" and after.moves == CONTINUE_MOVES, "a continue left %s with %d moves",
                after.state, after.moves)
            check(after.score >= failed.score, "a continue took the score from %d to %d", failed.score, after.score)
            record(after)
            return true
        elseif choice < CONTINUE_CHANCE + RETRY_CHANCE then
            summary.retry = summary.retry + 1
            drive.tap("Failed/Body/Retry")
            drive.frames(DOUBLE_TAP_FRAMES)
            waitReady("the level did not open again after a retry")
            forgetEvents()
            checkFresh(drive.board())
            record(drive.board())
            return true
        end
        return false
    end

    local function play(leg)
        local totalShots = summary.shots + leg.shots
        local shotsPerLevel = leg.shotsPerLevel or math.huge
        level = leg.firstLevel or 1
        while summary.shots < totalShots do
            where = ("level %d"):format(level)
            local board = open()
            summary.levels = summary.levels + 1
            careless = leg.careless or math.random() < CARELESS_CHANCE
            local shotsHere = 0
            while summary.shots < totalShots and shotsHere < shotsPerLevel do
                where = ("level %d, shot %d (%d in all)"):format(level, shotsHere + 1, summary.shots + 1)
                local moment = not leg.plain and pickMoment() or nil
                if moment then where = where .. ", " .. moment end
                if board.state == "PLAY" then
                    local shotsBefore = summary.shots
                    if moment then
                        summary[moment] = summary[moment] + 1
                        board = moments[moment](board)
                    else
                        board = shoot(board)
                    end
                    shotsHere = shotsHere + (summary.shots - shotsBefore)
                end
                if board.state == "PLAY" then
                    board = rest()
                elseif not finish(board) then
                    break
                else
                    board = drive.board()
                end
            end
            level = level % LEVELS + 1
        end
    end
    for _, leg in ipairs(options.legs) do
        local ok, message = xpcall(function() play(leg) end, debug.traceback)
        if not ok then error(where .. ": " .. message, 0) end
    end
    if digests then digests:close() end
    if expected then expected:close() end
    return summary
end

-- The moves that each level of the package opens with, read from the package's source in the content folder.
function Player.moveCounts(contentFolder)
    local file = assert(io.open(contentFolder .. "game/bubble-package/novice_package.json"))
    local counts = {}
    for moves in file:read("*a"):gmatch('"moveCount":%s*(%d+)') do counts[#counts + 1] = tonumber(moves) end
    file:close()
    assert(#counts == LEVELS, ("the package has %d levels, not %d"):format(#counts, LEVELS))
    return counts
end

return Player
