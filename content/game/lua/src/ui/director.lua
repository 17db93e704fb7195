-- The unseen frame in every scene's root. Only frames hear the client's events, so it passes them on to the game's modules.

local started = false

-- A toast lasts this long, fades included, so that the next one does not cover it.
local TOAST_SECONDS = 2.6
local PRIZE_TEXTS = { coins = "spin.WON_COINS", bomb = "spin.WON_BOMB", rocket = "spin.WON_ROCKET", rainbow = "spin.WON_RAINBOW" }

-- What the game owed when it stopped, or when the screen that would have shown it went with its scene: a prize whose
-- wheel never landed, or the coins of a clear whose dialog never opened. Each is handed out with a toast of its own.
local function payForgotten(self)
    local toasts = {}
    Progress.PayForgotten(function(item, count, level)
        if level then
            toasts[#toasts + 1] = { "play.CLEARED_COINS", level, Text.Number(count) }
        elseif PRIZE_TEXTS[item] then
            toasts[#toasts + 1] = { PRIZE_TEXTS[item], Text.Number(count) }
        end
    end)
    for place, toast in ipairs(toasts) do
        if place == 1 then
            UI.Toast(unpack(toast))
        else
            Timer.After(self.gameObject, (place - 1) * TOAST_SECONDS, function() UI.Toast(unpack(toast)) end)
        end
    end
end

local function onSceneLoaded(self, scene)
    local isFirst = not started
    if isFirst then
        started = true
        Progress.Load()
    end
    Nav.OnSceneLoaded(scene)
    payForgotten(self)
    -- The game stays playable when the adverts cannot start.
    if isFirst then
        local isStarted, message = Varnok.PCall(Ads.Start)
        if not isStarted then Varnok.LogError("the adverts did not start: {0}", message) end
    end
    -- A purchase that ended while no frame was listening, or just before the game last stopped, is granted now.
    Varnok.CheckBill()
end

local function onSceneUnload()
    Nav.OnSceneUnload()
    Purchases.OnSceneUnload()
    Ads.OnSceneUnload()
end

local function onBill(_, key, payload)
    Purchases.OnBill(key, payload)
end

function OnLoad(self)
    Frame.Listen(self, {
        SCENE_LOAD_FINISHED = onSceneLoaded,
        SCENE_UNLOAD = onSceneUnload,
        VELDRANE_GAMEQUIT = Nav.Back,
        IAP_RST_OK = onBill,
        IAP_RST_RESTORE = onBill,
        IAP_RST_RECOVER = function() Varnok.CheckBill() end,
        IAP_RST_ERR = function(_, message) Purchases.OnError(message) end,
        SCENE_VIDEOMUSIC_VERBOSE = Ads.OnClosed,
        ADMOB_REWARD_GET = Ads.OnReward,
        VELDRANE_FLUSH_EEA = Ads.OnConsentArea,
        -- Raised once a run, at the first save that fails.
        VELDRANE_SAVE_FAILED = function() UI.Toast("menu.SAVE_FAILED") end,
    })
end

OnEvent = Frame.Dispatch
