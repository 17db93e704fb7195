-- While an advert's video plays, the screen says so at once and takes no more taps, so that a player who taps
-- again is not told that no video is ready; the cover goes when the video closes. With real taps.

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

drive.wait("ADMOB_REWARD_GET", 10)
settle()
assert(not isOpen("Video"), "the cover stayed after the video")
assert(Progress.Count("coins") == coins + VIDEO_COINS, "the video did not pay once")
