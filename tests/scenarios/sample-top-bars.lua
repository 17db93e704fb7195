-- The bar across the top of the map and of a level reaches both side edges of the screen, on a tall phone and on a
-- tablet, where the screens are scaled to the height and so are wider than the phone's layout. Reached with real taps.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()

-- The screen's left and right edges, at the height of the bar, in the bar's own units beside the bar's half width.
-- The bar stands in the middle of the screen, so the screen is twice as wide as the bar's middle is far from its left.
local function checkBar(screen, bar)
    local middle = Qgui.WorldToScreenPoint(bar.GO_worldPoint)
    local width, y = 2 * middle.x, middle.y
    local left = bar:GO_WorldPointToLocal(Qgui.ScreenToWorldPoint({ x = 0, y = y, z = 0 }))
    local right = bar:GO_WorldPointToLocal(Qgui.ScreenToWorldPoint({ x = width, y = y, z = 0 }))
    local half = bar:GO_GetWdgtLeftPad() / 2
    assert(half > 0, screen .. "'s top bar has no width")
    assert(-half <= left.x and half >= right.x,
        ("%s's top bar runs from %d to %d, short of the screen's edges at %d and %d"):format(screen, -half, half,
            left.x, right.x))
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
print("the top bars reach both edges")
