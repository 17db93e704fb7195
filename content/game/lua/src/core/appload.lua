-- The scripts' start-up entry: the client calls Load once, and then the ticker in every frame until it answers true.

-- What the title draws from its first frame. The atlases come with the title's scene, but their pictures are read
-- here, on the loader threads while start-up's frames wait: an atlas would otherwise read its picture on the main
-- thread when it names it.
local FIRST_ASSETS = {
    "addons/atlas/UI-texture", "addons/textures/backgrounds/GARDEN", "Sounds/music-map", "addons/atlas/BOARD-texture",
}

function Load()
    Varnok.LoadModule("lua_mb")
    Varnok.LoadModule("game")
    Text.ChooseFirstLanguage()
    Varnok.PoolManager_LoadData()

    local posted = Varnok.AppLoad_PostRequest(FIRST_ASSETS)
    Varnok.AppLoad_SetTicker(function()
        if not (Varnok.AppLoad_WaitRequest(posted) and Varnok.MB.LoadCheck()) then return false end
        Nav.Start()
        return true
    end)
end
