-- More shots for a video, with real taps: a video plays a while before it rewards, and a player who takes the shots
-- with Continue meanwhile gets them once, not again when the video ends. The level is a trial, whose Continue is free.

local LEVEL = '{"bubbles": [' ..
    '{"x": 0, "y": 1, "c": 0, "t": 0}, {"x": 1, "y": 1, "c": 0, "t": 0}, {"x": 2, "y": 1, "c": 0, "t": 0}, ' ..
    '{"x": 0, "y": 0, "c": 1, "t": 0}], "covers": [], ' ..
    '"boardCondition": {"color": [0, 1, 2], "startColor": [2], "starScore": [100, 200, 300], "moveCount": 1}}'
local EXTRA_MOVES = 5

local function isOpen(name)
    return Qgui[name] ~= nil and Qgui[name].Component:IsShown()
end

drive.frames(120)
Progress.Add("coins", 500)
drive.play(LEVEL)
-- A blue shot, the board's only blue: no match, and the only move is gone.
drive.shoot(150)
drive.wait("VELDRANE_PUZZLE_FAIL", 10)
for _ = 1, 120 do
    if isOpen("Failed") then break end
    drive.frames(1)
end
drive.frames(20)
assert(Qgui.Failed.u_video.GO_active, "no video is offered")

drive.tap("Failed/Body/Video")
drive.frames(60)
assert(isOpen("Failed") and drive.board().moves == 0, "the video paid before it had played")
local coins = Progress.Count("coins")
drive.tap("Failed/Body/Buy")
assert(Progress.Count("coins") == coins, "a trial's shots took coins")
drive.wait("ADMOB_REWARD_GET", 15)
drive.frames(60)
local moves = drive.board().moves
assert(moves == EXTRA_MOVES, ("after the coins and the video the level has %d moves, not %d"):format(moves, EXTRA_MOVES))
