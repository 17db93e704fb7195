-- A seeded random player over every level of the sample package: it aims at random angles and, after every shot,
-- holds what must be true of the level.
-- drive: --seed 3

local LEVELS = 40
local SHOTS_PER_LEVEL = 30
local REST_FRAMES = 5 * 60

local function check(condition, level, shot, message, ...)
    if not condition then error(("level %d, shot %d: " .. message):format(level, shot, ...), 2) end
end

local function count(events, name)
    local found = 0
    for _, event in ipairs(events) do
        if event[1] == name then found = found + 1 end
    end
    return found
end

math.randomseed(3)
for level = 1, LEVELS do
    drive.play(level, { index = level + 100 })
    local events = {}
    local stars = 0
    local function collect()
        for _, event in ipairs(drive.events()) do
            events[#events + 1] = event
            if event[1] == "VELDRANE_GAINSTAR" then
                assert(event[2] <= stars + 1, "a star was skipped")
                stars = math.max(stars, event[2])
            end
        end
    end

    for shot = 1, SHOTS_PER_LEVEL do
        local before = drive.board()
        if before.state ~= "PLAY" then break end
        drive.shoot(20 + math.random() * 140)
        collect()
        local after = drive.board()
        check(after.moves == before.moves - 1, level, shot, "moves went from %d to %d", before.moves, after.moves)
        check(after.score >= before.score, level, shot, "the score fell from %d to %d", before.score, after.score)
        check(after.score % 10 == 0, level, shot, "the score %d is no multiple of 10", after.score)
        if after.state == "PLAY" then
            drive.frames(REST_FRAMES)
            collect()
            local rest = drive.board()
            check(rest.moves > 0, level, shot, "play goes on without moves")
            check(#rest.bubbles > 0, level, shot, "a cleared board is at rest")
            check(rest.shooter ~= nil, level, shot, "no shooter at rest")
        end
    end

    local state = drive.board().state
    if state ~= "PLAY" then
        local last = count(events, "VELDRANE_PUZZLE_CLEARSTART") > 0 and "VELDRANE_PUZZLE_CLEARED" or "VELDRANE_PUZZLE_FAIL"
        if count(events, last) == 0 then drive.wait(last, 60) end
        collect()
        events[#events + 1] = { last }
        if last == "VELDRANE_PUZZLE_CLEARED" then
            assert(count(events, "VELDRANE_PUZZLE_CLEARSTART") == 1, "CLEARSTART came more than once")
            assert(count(events, "VELDRANE_PUZZLE_FAIL") == 0, "a cleared level failed")
        else
            assert(drive.board().moves == 0, "a fail with moves left")
        end
    end
end
