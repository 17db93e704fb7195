-- Level 2 teaches the bank shot: all through its demonstration the finger stays whole on the screen, and the aim guide
-- that follows the finger goes to the side wall first and comes off it. Reached with real taps from the title.

local SCREEN_WIDTH, FINGER_SIZE = 720, 110
local SWEEP_FRAMES, SAMPLE_FRAMES = 240, 12

drive.frames(150)
Progress.RecordClear(1, 1, 100)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
drive.frames(30)

local function screenPoint(object)
    local point = Qgui.WorldToScreenPoint(object.GO_worldPoint)
    return point.x, point.y
end

local firstPage = Qgui.Map.u_list:GO_GetChild(1)
assert(firstPage:GO_GetComponent("BubbleLINE"), "the map's first page is not where it was looked for")
local x, y = screenPoint(firstPage:GO_Find("RADIO-2"))
drive.touch("down", x, y)
drive.frames(2)
drive.touch("up", x, y)
drive.wait("VELDRANE_INIT_TUTORIAL")
local play = Qgui.Play
for _ = 1, 120 do
    if play.u_tutorial:GO_Find("finger").GO_active then break end
    drive.frames(1)
end
-- The guide is drawn from the finger's place in the frame after.
drive.frames(2)

-- The guide's dots from the shooter out, while they are shown.
local function guidePath()
    local guide, path = play.gameObject:GO_Find("Puzzle/Base/Shooter/Guide"), {}
    for place = 0, guide.GO_childCount - 1 do
        local dot = guide:GO_GetChild(place)
        if not dot.GO_active then break end
        path[#path + 1] = { screenPoint(dot) }
    end
    return path
end

-- A path that comes off a wall runs sideways one way and then the other.
local function bounces(path)
    local turned, heading = false, nil
    for place = 2, #path do
        local step = path[place][1] - path[place - 1][1]
        if step ~= 0 then
            local now = step > 0 and 1 or -1
            if heading and now ~= heading then turned = true end
            heading = now
        end
    end
    return turned
end

local finger = play.u_tutorial:GO_Find("finger")
for frame = 0, SWEEP_FRAMES, SAMPLE_FRAMES do
    assert(finger.GO_active, "the finger went away at frame " .. frame)
    -- The finger's picture hangs right and down from its tip.
    local tipX = screenPoint(finger)
    assert(tipX >= 0 and tipX + FINGER_SIZE <= SCREEN_WIDTH,
        ("at frame %d the finger spans x %d to %d, off the screen"):format(frame, tipX, tipX + FINGER_SIZE))
    local path = guidePath()
    assert(#path > 1, "no aim guide at frame " .. frame)
    assert(bounces(path), ("at frame %d the guide goes straight to (%d, %d)"):format(frame, unpack(path[#path])))
    drive.frames(SAMPLE_FRAMES)
end
