-- The bar across the top of the map and of a level spans the column that the screens are laid out in: both side edges
-- of the screen on a tall phone and on a tablet, where the screens are scaled to the height and so are wider than the
-- phone's layout, and no further than the 3:4 column that a wider screen shows its map and its board in. Reached with
-- real taps.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024
-- drive: --size 1280x720

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()

-- The widest shape of the column, width to height; the screen of each run, as the drive lines give them.
local WIDEST = 3 / 4
local SIZES = { { 720, 1280 }, { 1080, 2400 }, { 768, 1024 }, { 1280, 720 } }

-- The screen's edges, in the bar's own units beside the bar's half width.
local function checkBar(screen, bar)
    local width, height = unpack(SIZES[Screens.run])
    local y = Qgui.WorldToScreenPoint(bar.GO_worldPoint).y
    local function onBar(x, atY)
        return bar:GO_WorldPointToLocal(Qgui.ScreenToWorldPoint({ x = x, y = atY, z = 0 }))
    end
    local left, right = onBar(0, y), onBar(width, y)
    height = math.abs(onBar(width / 2, 0).y - onBar(width / 2, height).y)
    local half, column = bar:GO_GetWdgtLeftPad() / 2, WIDEST * height / 2
    assert(half > 0, screen .. "'s top bar has no width")
    local reach = math.min(math.max(-left.x, right.x), column)
    assert(half >= reach - 0.5 and half <= column + 0.5,
        ("%s's top bar runs from %d to %d, where the screen's edges are at %d and %d and its column's at %d and %d")
        :format(screen, -half, half, left.x, right.x, -column, column))
end

drive.frames(150)
LocalSave.FruitsGameSaveToJson(Json.Encode({ levels = {}, items = {}, values = {} }))
Progress.Load()
Progress.RecordClear(2, 1, 100)

drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
Screens.settle()
checkBar("the map", Qgui.Map.gameObject:GO_Find("Top/Bar"))

drive.tap("Map/Bottom/Start")
Screens.waitFor(function() return Nav.Current() == "play" and Qgui.Play ~= nil end, "the map's start button played nothing")
Screens.settle()
checkBar("the level", Qgui.Play.gameObject:GO_Find("Top/Bar"))
print("the top bars span their column")
