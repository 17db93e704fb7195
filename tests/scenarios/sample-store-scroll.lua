-- The store's list under real drags, on three screens: it is laid out where it stays, the short list, which fits the
-- view, does not move under a drag, and the full one coasts on after a flick, springs back at both ends and rests with
-- its first row at the top.
-- Pictures go to SCREENSHOTS when it is set.
-- drive: --size 720x1280
-- drive: --size 1080x2400
-- drive: --size 768x1024

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local SIZES = { "720x1280", "1080x2400", "768x1024" }
local run = tonumber(os.getenv("DRIVE_RUN")) or 1
local pictures = os.getenv("SCREENSHOTS")
local LIST = "Store/Body/Scroll/View/List"
-- The head row takes 70 units of the list and the free row follows it.
local HEAD_STEP = 70

local function picture(name)
    if pictures then drive.screenshot(("%s/%s-%s.png"):format(pictures, name, SIZES[run])) end
end

drive.frames(150)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
drive.frames(30)
if pictures then
    drive.frames(30)
    picture("map")
end

drive.tap("Map/Bottom/Shop")
local list
for _ = 1, 60 do
    drive.frames(1)
    if Qgui.Store and PembaStore.GetStoreItem(92000) then break end
end
list = Qgui.Store.gameObject:GO_Find("Body/Scroll/View/List")
local function listY()
    return select(2, list:GO_GetPosition())
end
local function near(y, expected, what)
    assert(math.abs(y - expected) <= 1, ("%s: the list is at %g, not at %g"):format(what, y, expected))
end

-- The first layout is the one that stays.
local top = listY()
drive.frames(60)
near(listY(), top, "a second after its first layout")

-- Drags in screen pixels, over the middle of the view: a list unit is this many pixels.
local x, headY = drive.locate(LIST .. "/cost-pack-0")
local _, freeY = drive.locate(LIST .. "/cost-pack-11000")
local unit = (headY - freeY) / HEAD_STEP
local _, middle = drive.locate("Store/Body/Scroll/View")
local function drag(by, frames)
    Screens.drag(x, middle, by * unit, frames)
    drive.frames(1)
end

-- A touch that barely moves leaves it where it is.
drag(12, 3)
drive.frames(30)
near(listY(), top, "after a touch")
picture("store-short")

-- The short list fits the view: pulled down or pushed up, it stays at its top.
for _, by in ipairs({ -120, 120 }) do
    drag(by, 8)
    near(listY(), top, "the short list under a drag of " .. by)
    drive.frames(120)
    near(listY(), top, "the short list after a drag of " .. by)
end

drive.tap(LIST .. "/cost-pack-92000/more")
drive.frames(30)
near(listY(), top, "the full list")
picture("store-full")

-- A flick up: the list goes on moving after the finger has lifted, and comes to rest.
drag(400, 8)
local released = listY()
drive.frames(90)
local coasted = listY()
assert(coasted > released + 100, ("the list did not coast: %g after %g"):format(coasted, released))
drive.frames(30)
assert(listY() == coasted, "the list did not come to rest")

-- Flicked to its end, it springs back there from beyond.
for _ = 1, 4 do
    drag(400, 8)
    drive.frames(150)
end
local finish = listY()
drag(400, 8)
drive.frames(150)
near(listY(), finish, "at the end")
drive.touch("down", x, middle)
for step = 1, 10 do
    drive.frames(1)
    drive.touch("move", x, middle + 20 * unit * step)
end
assert(listY() > finish + 30, "the list did not follow beyond its end")
drive.touch("up", x, middle + 200 * unit)
drive.frames(120)
near(listY(), finish, "sprung back at the end")
picture("store-end")

-- And flicked back, it springs back from beyond its start and rests with its first row at the top.
for _ = 1, 6 do
    drag(-400, 8)
    drive.frames(150)
end
near(listY(), top, "back at the start")
drag(-150, 8)
drive.frames(120)
near(listY(), top, "sprung back at the start")
picture("store-start")

drive.tap("Store/Body/Header/Close")
drive.frames(30)
