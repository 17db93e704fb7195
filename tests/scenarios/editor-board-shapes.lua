-- The level editor shows as many rows of its board on a tablet as on a phone: the cells of rows 0 to 9 lie wholly
-- between the top bar and the palette at every shape of screen, none of them behind either. Reached with real taps.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local SIZES = { "720x1280", "1080x2400", "768x1024" }
-- The bar and the palette's panel, each around its middle.
local BAR_HEIGHT, PANEL_HEIGHT = 84, 520
local LAST_ROW = 9

drive.frames(150)
drive.tap("Backstage.glue/Editor")
drive.wait("SCENE_LOAD_FINISHED")
Screens.settle()

local editor = Qgui.Editor.gameObject
local bar, panel = editor:GO_Find("Top/Bar"), editor:GO_Find("Bottom/Panel")
local area = editor:GO_Find("Scene/Stage/Board/Area")
-- The markers are laid out row by row, ten cells in an even row and nine in an odd one, a hundred rows.
assert(area.GO_childCount == 950, ("the board has %d markers"):format(area.GO_childCount))
local function marker(x, y)
    return area:GO_GetChild(math.floor(y / 2) * 19 + y % 2 * 10 + x)
end
local function within(object, space)
    return space:GO_WorldPointToLocal(object.GO_worldPoint)
end

local size = SIZES[Screens.run]
for _, cell in ipairs({ { 0, 0 }, { 9, 0 }, { 0, LAST_ROW }, { 4, LAST_ROW }, { 8, LAST_ROW } }) do
    local x, y = cell[1], cell[2]
    -- Half the distance between neighbours in a row, in the space of each of the two.
    local radiusInBar = (within(marker(1, y), bar).x - within(marker(0, y), bar).x) / 2
    local radiusInPanel = (within(marker(1, y), panel).x - within(marker(0, y), panel).x) / 2
    local top = within(marker(x, y), bar).y + radiusInBar
    local bottom = within(marker(x, y), panel).y - radiusInPanel
    assert(top <= -BAR_HEIGHT / 2, ("at %s the cell %d, %d reaches %.1f into the top bar"):format(size, x, y,
        top + BAR_HEIGHT / 2))
    assert(bottom >= PANEL_HEIGHT / 2, ("at %s the cell %d, %d reaches %.1f into the palette"):format(size, x, y,
        PANEL_HEIGHT / 2 - bottom))
end
