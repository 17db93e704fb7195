-- A seeded random walk over the sample game's screens, as a restless player: at random moments it taps any control on
-- the screen, taps one twice in quick succession, presses Escape, waits, or, on the board, shoots (now and then at a
-- bubble of the shot's colour, so that levels are also won). After every step it holds the game to what a player must
-- be able to trust:
--   no error is logged;
--   progress is never lost: no level's stars and no unlocked level go down, and a level whose clear began is recorded
--   by the time it leaves the screen, whatever was pressed during its bonus;
--   coins change only by amounts that a screen showed in the last few steps (a purchase or a video pays a moment
--   after its button, perhaps on another screen);
--   every screen has a way back: a few presses of Escape, a moment apart, always lead off it (the title excepted);
--   no shot begins while a dialog is on show.
-- The first failure names the seed and the step. The environment lengthens it, as scripts/long does:
--   RANDOM_WALK_STEPS     steps in each run (300)
--   RANDOM_WALK_PROGRESS  prints a line every that many steps
--   RANDOM_WALK_ON        set: every failure is printed and the walk goes on; it fails at the end
--   RANDOM_WALK_TRACE     set: prints every step's action and the screen it left
-- drive: --seed 11
-- drive: --seed 12
-- drive: --seed 13

local function setting(name, default)
    local value = os.getenv(name)
    return value ~= nil and value ~= "" and tonumber(value) or default
end

local STEPS = setting("RANDOM_WALK_STEPS", 300)
local PROGRESS = setting("RANDOM_WALK_PROGRESS", nil)
local SEEDS = { 11, 12, 13 }
local run = tonumber(os.getenv("DRIVE_RUN")) or 1
local seed = os.getenv("RANDOM_WALK_SEED") or tostring(SEEDS[run] or run)

-- Chances of the actions, taken in this order from one draw. A shot is only taken on a board that can be aimed at.
local ACTIONS = {
    { name = "tap", weight = 55 },
    { name = "double", weight = 10 },
    { name = "escape", weight = 8 },
    { name = "shot", weight = 20 },
    { name = "wait", weight = 4 },
    { name = "back", weight = 3 },
}
local ACTION_TOTAL = 0
for _, action in ipairs(ACTIONS) do ACTION_TOTAL = ACTION_TOTAL + action.weight end

-- Frames a finger stays down, and between the two taps of a double tap: a quick double click.
local PRESS_FRAMES, DOUBLE_GAP_FRAMES = 2, 3
-- After an action the walk waits a random while, now and then long enough for any animation to end.
local SHORT_REST_FRAMES, LONG_REST_FRAMES, LONG_REST_CHANCE = 40, 400, 0.05
-- A way back: Escape up to this many times, each given this many frames to lead off the screen.
local BACK_PRESSES, BACK_FRAMES = 6, 150
local AIMED_SHOT_CHANCE = 0.6
-- How many steps back a shown amount still counts for a change of the coins.
local SHOWN_STEPS = 10
local LOWEST_AIM, HIGHEST_AIM = 22, 158
local LEVELS = Progress.LEVEL_COUNT

local KEEP_GOING = os.getenv("RANDOM_WALK_ON") ~= nil
local TRACE = os.getenv("RANDOM_WALK_TRACE") ~= nil
local step, action, faults = 0, "start", 0

local function fail(message, ...)
    local text = ("random walk, seed %s, step %d (%s): %s"):format(seed, step, action, message:format(...))
    if not KEEP_GOING then error(text, 0) end
    print(text)
    faults = faults + 1
end

-- Quitting would end the run: the walk notes the wish and stays.
Nav.Quit = function() end -- luacheck: ignore 122

-- Every change of the coins, as the game makes it.
local coinChanges = {}
local add = Progress.Add
Progress.Add = function(item, count) -- luacheck: ignore 122
    if item == "coins" and count ~= 0 then coinChanges[#coinChanges + 1] = count end
    return add(item, count)
end

local function isOpen(name)
    return Qgui[name] ~= nil and Qgui[name].Component:IsShown()
end

local function where()
    local top = Dialog.Top()
    return ("%s/%s"):format(Nav.Current() or "loading", top and top.name or "-")
end

-- The numbers of every label on show: "x50", "Spin 100" and "1,200" give 50, 100 and 1200.
local function shownNumbers()
    local numbers = {}
    for _, text in ipairs(drive.texts()) do
        for digits in text:gsub("(%d),(%d%d%d)", "%1%2"):gmatch("%d+") do numbers[tonumber(digits)] = true end
    end
    return numbers
end

local function onBoard()
    if Nav.Current() ~= "play" or not isOpen("Play") then return nil end
    return drive.board()
end

-- What the walk saw of the save, to hold the next step to.
local saved = { stars = {}, current = Progress.CurrentLevel() }
for level = 1, LEVELS do saved.stars[level] = Progress.Stars(level) end

local function checkProgress()
    for level = 1, LEVELS do
        local stars = Progress.Stars(level)
        if stars < saved.stars[level] then fail("level %d fell from %d stars to %d", level, saved.stars[level], stars) end
        saved.stars[level] = stars
    end
    local current = Progress.CurrentLevel()
    if current < saved.current then fail("the furthest open level fell from %d to %d", saved.current, current) end
    saved.current = current
end

-- A level whose clear has begun, and the step in which it began, until it leaves the screen.
local won, wonAt
local function followWins(events)
    for _, event in ipairs(events) do
        local play = Qgui.Play
        if event[1] == "VELDRANE_PUZZLE_CLEARSTART" and play and not play.isTrial then
            won, wonAt = play.index, step
        elseif event[1] == "VELDRANE_PUZZLE_READY" and won then
            if not Progress.IsCleared(won) then fail("level %d, won in step %d, is not recorded", won, wonAt) end
            won = nil
        end
    end
    -- Once another scene is on: the old one goes on for the length of the fade.
    if won and Nav.Current() and Nav.Current() ~= "play" then
        if not Progress.IsCleared(won) then
            fail("level %d, won in step %d, was lost on the way to the %s", won, wonAt, where())
        end
        won = nil
    end
end

-- The shown numbers of the last steps, newest last.
local recentlyShown = {}
local function checkCoins(shown)
    recentlyShown[#recentlyShown + 1] = shown
    if #recentlyShown > SHOWN_STEPS then table.remove(recentlyShown, 1) end
    for _, change in ipairs(coinChanges) do
        local amount, isShown = math.abs(change), false
        for _, numbers in ipairs(recentlyShown) do isShown = isShown or numbers[amount] == true end
        if not isShown then fail("the coins changed by %d, which no screen showed (at %s)", change, where()) end
    end
    coinChanges = {}
end

local function takeErrors()
    for _, entry in ipairs(drive.logs()) do
        if entry.level == "error" then fail("an error was logged: %s", entry.text) end
    end
end

-- Frames that watch the board's moves: a step that began on a dialog must fire no shot.
local guard
local function pass(frames)
    for _ = 1, frames do
        drive.frames(1)
        if guard then
            local board = onBoard()
            -- The bonus of a clear spends the moves left, with no shot.
            if board and board.state == "PLAY" and board.moves < guard.moves then
                fail("a shot began from a touch on the %s dialog (moves %d to %d)", guard.dialog, guard.moves,
                    board.moves)
            end
            guard.moves = board and board.moves or guard.moves
        end
    end
end

-- A press belongs to a dialog only when one is up, opening or closing in the frame that it comes down in. One that
-- comes down with none, when the dialog of the step's start was closed by the step before, belongs to the board.
local function press(x, y)
    local dialogBefore = Dialog.Top()
    drive.touch("down", x, y)
    pass(1)
    if not dialogBefore and not Dialog.Top() then guard = nil end
    pass(PRESS_FRAMES - 1)
    drive.touch("up", x, y)
end

local function pick(list)
    return list[math.random(#list)]
end

local function aimedSpot(board)
    local shot = board.shooter
    if not shot or shot.t ~= 0 then return nil end
    local taken, targets = {}, {}
    for _, b in ipairs(board.bubbles) do taken[b.y * 1000 + b.x] = true end
    for _, b in ipairs(board.bubbles) do
        if b.c == shot.c and not taken[(b.y + 1) * 1000 + b.x] then targets[#targets + 1] = { b.x, b.y + 1 } end
    end
    local _, pauseY = drive.locate("Play/Top/Pause")
    while #targets > 0 do
        local target = table.remove(targets, math.random(#targets))
        local ok, x, y = pcall(drive.aimSpot, target[1], target[2])
        if ok and y < pauseY - 100 then return x, y end
    end
end

local function shoot()
    local board = onBoard()
    if not board or board.state ~= "PLAY" or not board.shooter or Dialog.Top() then return false end
    local x, y
    if math.random() < AIMED_SHOT_CHANCE then x, y = aimedSpot(board) end
    if not x then
        local ok, ax, ay = pcall(drive.aimSpot, LOWEST_AIM + math.random() * (HIGHEST_AIM - LOWEST_AIM))
        if not ok then return false end
        x, y = ax, ay
    end
    drive.touch("down", x, y)
    pass(3)
    drive.touch("up", x, y)
    return true
end

-- Escape until the screen changes; the title is where the way back ends.
local function wayBack()
    local from = where()
    if from == "login/-" then return end
    for _ = 1, BACK_PRESSES do
        drive.key("Escape")
        for _ = 1, BACK_FRAMES do
            pass(1)
            if where() ~= from then return end
        end
    end
    fail("no way back from %s: Escape %d times, %d frames apart", from, BACK_PRESSES, BACK_FRAMES)
end

local function act(name)
    if name == "shot" and shoot() then return end
    if name == "escape" then return drive.key("Escape") end
    if name == "wait" then return pass(math.random(60, LONG_REST_FRAMES)) end
    if name == "back" then return wayBack() end
    local controls = drive.controls()
    if #controls == 0 then return pass(1) end
    local control = pick(controls)
    action = action .. " " .. control.path
    press(control.x, control.y)
    if name == "double" then
        pass(DOUBLE_GAP_FRAMES)
        press(control.x, control.y)
    end
end

local function choose()
    local draw = math.random() * ACTION_TOTAL
    for _, candidate in ipairs(ACTIONS) do
        draw = draw - candidate.weight
        if draw < 0 then return candidate.name end
    end
    return ACTIONS[#ACTIONS].name
end

drive.frames(150)
takeErrors()
drive.events()
checkCoins(shownNumbers())
local counts = {}
for number = 1, STEPS do
    step = number
    action = choose()
    counts[action] = (counts[action] or 0) + 1
    -- Only once the last shot has landed: one still in flight may take its move under a dialog.
    local board = onBoard()
    local isAtRest = board and select(2, pcall(drive.turnEnded)) == true
    guard = isAtRest and Dialog.Top() and action ~= "back" and { moves = board.moves, dialog = Dialog.Top().name } or nil

    act(action)
    local rest = math.random() < LONG_REST_CHANCE and LONG_REST_FRAMES or math.random(0, SHORT_REST_FRAMES)
    pass(rest)
    guard = nil

    if TRACE then print(("step %d: %s, at %s"):format(step, action, where())) end
    takeErrors()
    checkCoins(shownNumbers())
    checkProgress()
    followWins(drive.events())
    if PROGRESS and step % PROGRESS == 0 then
        print(("seed %s: step %d at %s, level %d open, %d stars, %d coins"):format(seed, step, where(),
            Progress.CurrentLevel(), Progress.TotalStars(), Progress.Count("coins")))
    end
end

local parts = {}
for _, candidate in ipairs(ACTIONS) do parts[#parts + 1] = ("%s %d"):format(candidate.name, counts[candidate.name] or 0) end
print(("seed %s: %d steps (%s), level %d open, %d stars"):format(seed, STEPS, table.concat(parts, ", "),
    Progress.CurrentLevel(), Progress.TotalStars()))
if faults > 0 then error(("random walk, seed %s: %d failures"):format(seed, faults), 0) end
