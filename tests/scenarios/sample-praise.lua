-- The praise of a clear is in the player's language and lies clear of the "Bonus time!" ribbon, in every language.
-- With real taps.
-- drive: --language en_us
-- drive: --language zh_cn
-- drive: --language ja_jp

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()

-- Level 1 deals green, red and blue first, whatever the seed: these screen points clear it in three shots.
local LEVEL_1_SHOTS = { { 222, 884 }, { 222, 1002 }, { 426, 1002 } }
local TURN_FRAMES = 150
-- The heights of the ribbon and of the banner's words, in screen pixels at the scenario's 720 by 1280.
local RIBBON_HEIGHT, BANNER_HEIGHT = 124, 140

drive.frames(2 * TURN_FRAMES)
drive.play(1)
for shot, point in ipairs(LEVEL_1_SHOTS) do
    Screens.shoot(unpack(point))
    if shot < #LEVEL_1_SHOTS then drive.frames(TURN_FRAMES) end
end
drive.wait("VELDRANE_PUZZLE_CLEARSTART", 10)
local ribbon = Qgui.Play.u_ribbon
Screens.waitFor(function() return ribbon.GO_active end, "no bonus ribbon")

local effects = Qgui.Play.u_puzzle:GO_Find("Stage/Effects")
local banner
for place = 0, effects.GO_childCount - 1 do
    banner = banner or effects:GO_GetChild(place):GO_Find("ring00/CONGRAT")
end
assert(banner and banner.GO_active, "no praise at the clear")
local _, ribbonY = drive.locate("Play/Ribbon/Back")
local bannerY = Qgui.WorldToScreenPoint(banner.GO_worldPoint).y
assert(math.abs(ribbonY - bannerY) >= (RIBBON_HEIGHT + BANNER_HEIGHT) / 2,
    ("the praise at y %d lies over the ribbon at y %d"):format(bannerY, ribbonY))

-- The player's language has pictures of its own, which the package holds beside the English ones.
local language = Screens.languages[Screens.run]
local own = Varnok.MakeLangAssetUri("addons/textures/banners/CLEAR")
if language == "en_us" then
    assert(own == "addons/textures/banners/CLEAR", "English praise is " .. own)
else
    assert(own == ("l10n-stable/%s/file/addons/textures/banners/CLEAR"):format(language), "the praise is " .. own)
end
Screens.picture("praise")
