-- A press belongs to what it came down on, and to a dialog that was up in the frame in which it was made; the aim
-- takes only a press on the board with no dialog up. So a press on the board right beside a control that was just
-- tapped aims, however soon and near it comes; a control tagged "TreeStump" lies on the board and is aimed through;
-- and a quick double tap on the leave question's "Play on", or a press in the frame in which the question opens,
-- fires nothing.

-- The bomb's button, which a trial without bombs refuses: a control whose tap changes nothing on the board. It is
-- lifted this far into the aiming area, so that the board lies right beside it.
local BOMB = "GUI/Root/Play/Bottom/Items/Bomb"
local LIFT = 400
-- From the button's middle: a tap near its top edge, and a press on the board 25 pixels above that.
local ON_EDGE, BESIDE = 30, 55
local TAP_FRAMES, GAP_FRAMES = 2, 3

local function level()
    local items = {}
    for y = 6, 9 do
        for x = 0, y % 2 == 0 and 9 or 8 do
            items[#items + 1] = ('{"x": %d, "y": %d, "c": %d, "t": 0}'):format(x, y, (x + y) % 3)
        end
    end
    return ('{"bubbles": [%s], "boardCondition": {"color": [0, 1, 2], "startColor": [0, 1, 2],'
        .. ' "starScore": [100, 200, 300], "moveCount": 40}}'):format(table.concat(items, ", "))
end

local function isAsking()
    local top = Dialog.Top()
    return top ~= nil and top.name == "Confirm"
end

local function tap(x, y)
    drive.touch("down", x, y)
    drive.frames(TAP_FRAMES)
    drive.touch("up", x, y)
end

-- The moves that a tap at (x, y), and the turn that it may start, took.
local function movesTaken(x, y)
    local moves = drive.board().moves
    tap(x, y)
    drive.frames(10)
    for _ = 1, 600 do
        if drive.turnEnded() then break end
        drive.frames(1)
    end
    return moves - drive.board().moves
end

drive.frames(150)
drive.play(level())
local bomb = Frame.Find("Play").u_bomb
local x, y, z = bomb:GO_GetPosition()
bomb:GO_SetPosition(x, y + LIFT, z)
drive.frames(2)
local bombX, bombY = drive.locate(BOMB)

assert(movesTaken(bombX, bombY + ON_EDGE) == 0, "a tap near the edge of the bomb's button fired a shot")
tap(bombX, bombY + ON_EDGE)
drive.frames(GAP_FRAMES)
assert(movesTaken(bombX, bombY + BESIDE) == 1, "a press on the board beside a tapped button fired no shot")

drive.tag(BOMB, "TreeStump")
assert(movesTaken(bombX, bombY) == 1, "a press on a control that is aimed through fired no shot")
drive.tag(BOMB, "Untagged")
bomb:GO_SetPosition(x, y, z)
drive.frames(2)

local aimX, aimY = drive.aimSpot(90)
local moves = drive.board().moves
drive.key("Escape")
drive.frames(30)
assert(isAsking(), "Escape did not ask")
local noX, noY = drive.locate("Confirm/Body/No")
tap(noX, noY)
drive.frames(GAP_FRAMES)
tap(noX, noY)
drive.frames(60)
assert(not isAsking(), "Play on did not close the question")
assert(drive.board().moves == moves, "a double tap on Play on fired a shot")

drive.key("Escape")
drive.touch("down", aimX, aimY)
drive.frames(TAP_FRAMES)
drive.touch("up", aimX, aimY)
drive.frames(60)
assert(isAsking(), "Escape did not ask")
assert(drive.board().moves == moves, "a press in the frame in which the question opened fired a shot")
Dialog.Dismiss(Dialog.Top())
drive.frames(30)
assert(movesTaken(aimX, aimY) == 1, "a press on the board after the question fired no shot")
