-- The fail dialog calls an attempt close only when it earned a star: shots that popped nothing fail with the plain
-- offer of more shots, and an attempt past its first star hears "So close!".
-- drive: --language en_us

local PLAIN = "Take 5 more shots and finish the level."
local CLOSE = "So close! Take 5 more shots and finish the level."

-- Row 0: red, green, red, green; the shooter deals the listed colours. One star at 10 points.
local function level(startColor, moves)
    return '{"bubbles": [{"x": 0, "y": 0, "c": 0, "t": 0}, {"x": 1, "y": 0, "c": 1, "t": 0}, '
        .. '{"x": 2, "y": 0, "c": 0, "t": 0}, {"x": 3, "y": 0, "c": 1, "t": 0}, {"x": 4, "y": 0, "c": 0, "t": 0}, '
        .. '{"x": 5, "y": 0, "c": 0, "t": 0}], "boardCondition": {"color": [0, 1], "startColor": ['
        .. startColor .. '], "starScore": [10, 5000, 9000], "moveCount": ' .. moves .. '}}'
end

local function failedText()
    drive.wait("VELDRANE_PUZZLE_FAIL")
    for _ = 1, 120 do
        if Qgui.Failed and Qgui.Failed.Component:IsShown() then break end
        drive.frames(1)
    end
    assert(Qgui.Failed and Qgui.Failed.Component:IsShown(), "the fail dialog did not open")
    drive.frames(30)
    return Qgui.Failed.u_text.text
end

drive.frames(150)

-- A green beside the pair of reds at the right: nothing pops, 0 points.
drive.play(level("1", 1))
drive.shoot(6, 1)
assert(drive.board().score == 0, "the shot scored " .. drive.board().score)
local text = failedText()
assert(text == PLAIN, "with 0 points the dialog says: " .. text)
drive.tap("Failed/Body/Retry")
drive.frames(60)

-- A red under the pair of reds pops three (30 points, a star); the green after it pops nothing.
drive.play(level("0, 1", 2))
drive.shoot(5, 1)
assert(drive.board().score == 30, "the first shot scored " .. drive.board().score)
drive.shoot(8, 1)
text = failedText()
assert(text == CLOSE, "with a star the dialog says: " .. text)
