-- The map shows on each open level the element that the level brings in, as the sample package has them: the water
-- bomb on level 4, the colour bottle on 11, the rainbow booster on 17, the dog on 19 and the colour mine on 21, and
-- nothing on the levels between; each beside its level's number, which stays shown. With every level cleared, the star
-- rows lie over no other level's stars nor node. Pictures go to SCREENSHOTS when it is set.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local SIZES = { "720x1280", "1080x2400", "768x1024" }
local pictures = os.getenv("SCREENSHOTS")

drive.frames(150)
Progress.RecordClear(21, 3, 1000)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
drive.frames(30)

local pages = Screens.mapPages()

local function isShown(node, path)
    local object = node:GO_Find(path)
    return object ~= nil and object.GO_active
end

-- Whether the level's node carries an element, and whether that sits in a shell.
local function nodeOf(level)
    return pages[math.floor((level - 1) / 8) + 1]:GO_Find("RADIO-" .. (level - 1) % 8 + 1)
end

local function element(level)
    local node = nodeOf(level)
    return isShown(node, "SPEC/bubble"), isShown(node, "SPEC/shell")
end

-- The level's number stays in view, with the element beside it rather than over it: the element's centre lies off the
-- round node that carries the number.
local NODE_RADIUS = 48
local function isBesideNumber(level)
    local node = nodeOf(level)
    if not isShown(node, "TEXT") then return false end
    local place = node:GO_WorldPointToLocal(node:GO_Find("SPEC/bubble").GO_worldPoint)
    return math.sqrt(place.x * place.x + place.y * place.y) > NODE_RADIUS
end

local BRINGS = { [4] = "bare", [11] = "bare", [17] = "shell", [19] = "bare", [21] = "shell" }
for level = 1, 22 do
    local hasElement, hasShell = element(level)
    local found = hasElement and (hasShell and "shell" or "bare") or nil
    assert(found == BRINGS[level], ("level %d shows %s"):format(level, tostring(found)))
    assert(isShown(nodeOf(level), "TEXT"), ("level %d's number is hidden"):format(level))
    if found then assert(isBesideNumber(level), ("level %d's element covers its number"):format(level)) end
end

-- The first pages, brought down into view.
if pictures then
    Screens.drag(100, 300, -100, 10)
    drive.frames(90)
    drive.screenshot(("%s/map-elements-%s.png"):format(pictures, SIZES[tonumber(os.getenv("DRIVE_RUN")) or 1]))
end

-- With every level cleared with three stars, no star row lies over another level's row or its node, on its own page
-- or on the next one. Measured in the first page's units: a node's picture is 96 wide and high, a star row 106 by 48;
-- places on screen are whole pixels, so what touches to two units does not overlap.
for level = 1, Progress.LEVEL_COUNT do
    Progress.RecordClear(level, 3, 1000)
end
Nav.Go("login")
drive.wait("SCENE_LOAD_FINISHED")
Screens.settle()
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
Screens.settle()
pages = Screens.mapPages()
local first = pages[1]
local function placeOf(object)
    local place = first:GO_WorldPointToLocal(object.GO_worldPoint)
    return place.x, place.y
end
local rows, buttons = {}, {}
for level = 1, Progress.LEVEL_COUNT do
    local stars = nodeOf(level):GO_Find("STAR-3")
    assert(stars.GO_active, ("level %d shows no stars"):format(level))
    rows[level] = { placeOf(stars) }
    buttons[level] = { placeOf(nodeOf(level)) }
end
for level = 1, Progress.LEVEL_COUNT do
    local x, y = rows[level][1], rows[level][2]
    for other = 1, Progress.LEVEL_COUNT do
        if other ~= level then
            local bx, by = buttons[other][1], buttons[other][2]
            assert(math.abs(bx - x) > 48 + 53 - 2 or math.abs(by - y) > 48 + 24 - 2,
                ("level %d's stars lie over level %d's node"):format(level, other))
            local ox, oy = rows[other][1], rows[other][2]
            assert(math.abs(ox - x) > 53 + 53 - 2 or math.abs(oy - y) > 24 + 24 - 2,
                ("level %d's stars lie over level %d's"):format(level, other))
        end
    end
end
