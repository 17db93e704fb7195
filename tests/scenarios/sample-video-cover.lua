-- While an advert's video plays, the screen says so at once and takes no more taps, so that a player who taps
-- again is not told that no video is ready, nor Escape, which belongs to the advert; the cover goes when the video
-- closes, and Escape closes the shop again. With real taps and keys.

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local settle, isOpen = Screens.settle, Screens.isOpen

local WATCH = "Store/Body/Scroll/View/List/cost-pack-11000/Buy"
local VIDEO_COINS = 50

drive.frames(300)
drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Map/Bottom/Shop")
Screens.waitFor(function() return PembaStore.GetStoreItem(92000) end, "the shop has no rows")
settle()

local coins = Progress.Count("coins")
drive.tap(WATCH)
drive.frames(2)
assert(isOpen("Video"), "nothing shows that the video plays")
Screens.picture("video")
drive.tap(WATCH)
settle()
if isOpen("Toast") then error("a second tap during the video reached the shop: " .. Qgui.Toast.u_text.text) end
drive.key("Escape")
settle()
assert(isOpen("Store"), "Escape during the video closed the shop below it")
assert(isOpen("Video"), "Escape during the video took the cover away")
-- A dialog that opens while the advert plays, as the clear's does under the break after a level, opens below it.
Dialog.Confirm({ title = "menu.QUIT_TITLE", text = "menu.QUIT_TEXT", onYes = function() end })
settle()
drive.key("Escape")
settle()
assert(isOpen("Confirm"), "Escape during the video closed a dialog that opened under it")

drive.wait("ADMOB_REWARD_GET", 10)
settle()
assert(not isOpen("Video"), "the cover stayed after the video")
assert(Progress.Count("coins") == coins + VIDEO_COINS, "the video did not pay once")
drive.key("Escape")
settle()
assert(not isOpen("Confirm"), "Escape after the video did not close the dialog in front")
drive.key("Escape")
settle()
assert(not isOpen("Store"), "Escape after the video did not close the shop")
