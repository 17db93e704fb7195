-- A booster bought in the middle of a level can be used in it at once: with no bombs left, the bomb opens the store;
-- once the store has sold a bundle, the same button loads the bomb. With real taps.

local BOMB = 7

local function isOpen(name)
    return Qgui[name] ~= nil and Qgui[name].Component:IsShown()
end

local function settle()
    drive.frames(30)
end

-- Levels 1 to 27 won, so that level 28, after the bomb's own level, is the one to play; no bombs left.
drive.frames(150)
Progress.Together(function()
    Progress.RecordClear(27, 1, 0)
    Progress.Add("bomb", -Progress.Count("bomb"))
end)

drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Map/Bottom/Start")
for _ = 1, 30 * 60 do
    if Qgui.Play and Qgui.Play.u_tutorial.GO_active then drive.tap("Play/Tutorial/Shade") end
    if Qgui.Play and Qgui.Play.started then break end
    drive.frames(1)
end
assert(Qgui.Play and Qgui.Play.started, "level 28 did not start")
settle()

drive.tap("Play/Bottom/Items/Bomb")
settle()
assert(isOpen("Store"), "the bomb with none left did not open the store")
drive.tap("Store/Body/Scroll/View/List/cost-pack-92000/more")
settle()
drive.tap("Store/Body/Scroll/View/List/pack_starter/Buy")
drive.wait("IAP_RST_OK", 5)
settle()
assert(Progress.Count("bomb") == 1, "the bundle did not bring its bomb")
drive.tap("Store/Body/Header/Close")
settle()

drive.tap("Play/Bottom/Items/Bomb")
settle()
assert(not isOpen("Store"), "the bought bomb opened the store again")
assert(drive.board().shooter.t == BOMB, "the bought bomb did not load")
