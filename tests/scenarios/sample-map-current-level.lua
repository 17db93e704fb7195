-- The map opens with the current level in view, wherever it lies on the road: on a fresh save, and with levels 3,
-- 4, 11, 17, 19, 37 and 40 current. Its pin marks it, and lies over no other level's node nor its stars. The title's
-- Play opens the map, and a tap where the current level's node is on screen plays that level. Pictures go to SCREENSHOTS when it is set.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local SIZES = { "720x1280", "1080x2400", "768x1024" }
local pictures = os.getenv("SCREENSHOTS")
local LEVELS_PER_PAGE = 8

-- The three runs share one data folder, so each starts from a fresh save of its own, where every level before the
-- current one shows its stars.
local function clearUpTo(level)
    LocalSave.FruitsGameSaveToJson(Json.Encode({ levels = {}, items = {}, values = {} }))
    Progress.Load()
    for cleared = 1, level - 1 do
        Progress.RecordClear(cleared, 3, 100)
    end
    assert(Progress.CurrentLevel() == level, "the save does not start at level " .. level)
end

local function screenPoint(object)
    local point = Qgui.WorldToScreenPoint(object.GO_worldPoint)
    return point.x, point.y
end

drive.frames(150)
for _, current in ipairs({ 1, 3, 4, 11, 17, 19, 37, 40 }) do
    clearUpTo(current)
    drive.tap("Backstage.glue/Play")
    drive.wait("SCENE_LOAD_FINISHED")
    Screens.settle()

    -- The scroll view's area runs between the markers under the top bar and over the bottom one.
    local map = Qgui.Map.gameObject
    local _, top = screenPoint(map:GO_Find("Top/Edge"))
    local right, bottom = screenPoint(map:GO_Find("Bottom/Edge"))
    local page = Screens.mapPages()[math.floor((current - 1) / LEVELS_PER_PAGE) + 1]
    local node = page:GO_Find("RADIO-" .. (current - 1) % LEVELS_PER_PAGE + 1)
    assert(node:GO_Find("Here").GO_active, "level " .. current .. " is not marked as the current one")
    local x, y = screenPoint(node)
    -- On the page, in its units: the node's picture is 96 wide and high, the pin's 64, a star row 108 by 48.
    local nodeX, nodeY = node:GO_GetPosition()
    local _, hereY = node:GO_Find("Here"):GO_GetPosition()
    local offsetX, offsetY = node:GO_Find("Here/Pin"):GO_GetPosition()
    local pinX, pinY = nodeX + offsetX, nodeY + hereY + offsetY
    for place = 1, LEVELS_PER_PAGE do
        local other = page:GO_Find("RADIO-" .. place)
        local otherX, otherY = other:GO_GetPosition()
        if place ~= (current - 1) % LEVELS_PER_PAGE + 1 and other.GO_active then
            assert(math.abs(otherX - pinX) >= 48 + 32 or math.abs(otherY - pinY) >= 48 + 32,
                ("the pin of level %d lies over the node of another level"):format(current))
            local stars = other:GO_Find("STAR-3")
            if stars.GO_active then
                local starsX, starsY = stars:GO_GetPosition()
                local level = current - (current - 1) % LEVELS_PER_PAGE + place - 1
                assert(math.abs(otherX + starsX - pinX) >= 54 + 32 or math.abs(otherY + starsY - pinY) >= 24 + 32,
                    ("the pin of level %d lies over the stars of level %d"):format(current, level))
            end
        end
    end
    assert(y > bottom and y < top and x > 0 and x < right,
        ("level %d's node is at (%d, %d), outside the map's view from y %d to %d"):format(current, x, y, bottom, top))
    if pictures then
        drive.screenshot(("%s/map-current-%d-%s.png"):format(pictures, current, SIZES[Screens.run]))
    end

    drive.touch("down", x, y)
    drive.frames(2)
    drive.touch("up", x, y)
    Screens.waitFor(function() return Nav.Current() == "play" end, "a tap on level " .. current .. "'s node played nothing")
    assert(Qgui.Play.index == current, ("the tap played level %s, not %d"):format(tostring(Qgui.Play.index), current))

    Nav.Go("login")
    drive.wait("SCENE_LOAD_FINISHED")
    Screens.settle()
end
