-- Proves that every level of the package NOVICE can be cleared: from the same seed, the recorded shots clear it.
-- With RECORD set, the scenario finds shots of its own for the levels that have none yet (it aims at the lowest bubble
-- of the shooter's colour), and prints them as rows to paste into SHOTS.
-- drive: --seed 7

local RECORD = os.getenv("RECORD") ~= nil
local LEVELS = 40

-- [level] = { {x, y}, ... }: the board cells that the shots aim at, in order.
local SHOTS = {}

local function pickTarget(board)
    local target
    for _, bubble in ipairs(board.bubbles) do
        local isBetter = not target or bubble.y > target.y
        if bubble.c == board.shooter.c and isBetter then target = bubble end
    end
    return target or board.bubbles[#board.bubbles]
end

local function finish(level)
    local board = drive.board()
    assert(board.state ~= "PLAY", ("level %d: the shots ran out before the board was cleared"):format(level))
    drive.wait("VELDRANE_PUZZLE_CLEARED", 60)
end

for level = 1, LEVELS do
    drive.play(level)
    local shots = SHOTS[level]
    if shots then
        for _, cell in ipairs(shots) do drive.shoot(cell[1], cell[2]) end
    elseif RECORD then
        shots = {}
        while drive.board().state == "PLAY" do
            local target = pickTarget(drive.board())
            shots[#shots + 1] = ("{%d, %d}"):format(target.x, target.y)
            drive.shoot(target.x, target.y)
        end
        print(("    [%d] = { %s },"):format(level, table.concat(shots, ", ")))
    else
        error(("level %d has no recorded shots"):format(level))
    end
    finish(level)
end
