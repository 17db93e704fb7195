-- The `drive` table of scenarios, built on its native functions. docs/testing.md describes it.

local FRAMES_PER_SECOND = 60
local WAIT_SECONDS = 30

local step, takeEvents, pressKey = drive.step, drive.events, drive.key

-- The events that drive.events has yet to give, and those that drive.wait may still find. An event caused by an action
-- (a tap, a shot) counts for the wait that follows, even when it was raised before the action returned.
local untaken, awaitable = takeEvents(), {}

local function collectEvents()
    for _, event in ipairs(takeEvents()) do
        untaken[#untaken + 1] = event
        awaitable[#awaitable + 1] = event
    end
end

local function forgetAwaitable()
    collectEvents()
    awaitable = {}
end

local function pass(frames)
    for _ = 1, frames do step() end
end

function drive.frames(count)
    pass(count or 1)
    forgetAwaitable()
end

function drive.events()
    forgetAwaitable()
    local taken = untaken
    untaken = {}
    return taken
end

function drive.wait(name, seconds)
    seconds = seconds or WAIT_SECONDS
    for frame = 0, seconds * FRAMES_PER_SECOND do
        if frame > 0 then step() end
        collectEvents()
        while awaitable[1] do
            local event = table.remove(awaitable, 1)
            if event[1] == name then return unpack(event, 2, table.maxn(event)) end
        end
    end
    error(("%s was not raised within %s s"):format(name, seconds), 2)
end

-- The line reaches the bridge in the next frame; what it raises counts for the wait that follows.
function drive.plugin(line)
    drive.sendPluginLine(line)
    pass(1)
end

function drive.tap(path)
    local x, y = drive.locate(path)
    drive.touch("down", x, y)
    pass(2)
    drive.touch("up", x, y)
    pass(2)
end

function drive.key(name)
    pressKey(name)
    pass(2)
end

-- Runs frames until `test` holds; an error, in the caller's name, when that takes more than `seconds` of game time.
local function passUntil(test, seconds, what)
    for _ = 0, seconds * FRAMES_PER_SECOND do
        if test() then return end
        step()
    end
    error(("%s within %s s"):format(what, seconds), 3)
end

local HOLD_FRAMES, LIFT_FRAMES = 3, 1
local TURN_SECONDS = 10
local DEFAULT_TEXT_INDEX = 4

-- A tutorial's overlay waits for a tap, as a player gives it.
local function closeTutorials()
    local x, y = drive.tutorialSpot()
    if not x then return end
    drive.touch("down", x, y)
    pass(2)
    drive.touch("up", x, y)
end

-- Opens the play screen on a level through the sample game's own navigation, as a trial with the scenario's stocks.
-- A tutorial's overlay is closed with a tap, as a player must; on a booster's own level that loads the free booster.
function drive.play(level, options)
    options = options or {}
    local isText = type(level) == "string"
    local index = options.index or (isText and DEFAULT_TEXT_INDEX or level)
    -- A trial: the stocks are the scenario's, and the player's progress stays as it is.
    local trial = { index = index, bomb = options.bomb or 0, rocket = options.rocket or 0,
                    rainbow = options.rainbow or 0, keys = options.keys or 0 }
    Nav.Play(isText and index or level, trial)
    passUntil(function() return Nav.Current() == "play" end, WAIT_SECONDS, "the play screen did not open")
    if isText then drive.loadLevel(level) end
    passUntil(function()
        closeTutorials()
        return drive.puzzleReady()
    end, WAIT_SECONDS, "the level did not become playable")
    forgetAwaitable()
end

-- At an angle, or at a cell: drive.shoot(degrees) or drive.shoot(x, y).
function drive.shoot(first, second)
    local x, y = drive.aimSpot(first, second)
    local moves = drive.board().moves
    drive.touch("down", x, y)
    pass(HOLD_FRAMES)
    drive.touch("up", x, y)
    pass(LIFT_FRAMES)
    passUntil(drive.turnEnded, TURN_SECONDS, "the turn did not end")
    -- Every shot takes a move, boosters too.
    if drive.board().moves == moves then error("the touch fired no shot", 2) end
end
