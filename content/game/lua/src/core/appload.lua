-- The scripts' start-up entry: the client calls Load once, and then the ticker in every frame until it answers true.

local FIRST_ASSETS = { "addons/atlas/UI", "addons/textures/backgrounds/GARDEN", "Sounds/music-map" }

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
