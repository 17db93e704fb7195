-- Adverts: a video that the player chooses to watch for a reward, a break after every few levels, and a banner.

local Ads = {}
_G.Ads = Ads

local BANNER, BREAK, VIDEO = 0, 1, 2
local FREE, LOADING, READY, PLAYING = 0, 1, 2, 3
local LEVELS_PER_BREAK = 5
local RETRY_SECONDS = 30

local status = { [BANNER] = FREE, [BREAK] = FREE, [VIDEO] = FREE }
local onReward
local levelsSinceBreak = 0
local consentAsked = false

local function setStatus(kind, value)
    status[kind] = value
    Varnok.AdMobSetStatus(kind, value)
end

local function request(kind, start)
    if status[kind] ~= FREE then return end
    setStatus(kind, LOADING)
    start()
end

local function requestMissing()
    request(VIDEO, Varnok.AdMobRequestRewardBasedVideo)
    if not Ads.AreRemoved() then request(BREAK, Varnok.AdMobRequestInterstitial) end
end

local function play(kind, show)
    setStatus(kind, PLAYING)
    Sound.MuteMusic(true)
    Dialog.Cover("Video")
    show()
end

function Ads.Start()
    Varnok.CONST.SetNoADS(Ads.AreRemoved() and 1 or 0)
    Varnok.AdMobInstall(function(kind, value) status[kind] = value end)
    Varnok.AdMobReset("sample-app", "sample-banner", "sample-break", "sample-video", Varnok.CONST.GetTestADS())
    requestMissing()
    Timer.Every(nil, RETRY_SECONDS, requestMissing)
end

function Ads.AreRemoved()
    return Progress.Get("noAds") == true
end

-- Videos stay, since the player asks for those.
function Ads.Remove()
    Progress.Set("noAds", true)
    Varnok.CONST.SetNoADS(1)
    Ads.HideBanner()
end

function Ads.IsVideoReady()
    return status[VIDEO] == READY
end

-- Calls reward() if the player watches to the end. False when no video is ready.
function Ads.ShowVideo(reward)
    if not Ads.IsVideoReady() then
        requestMissing()
        return false
    end
    onReward = reward
    play(VIDEO, Varnok.AdMobShowRewardBasedVideo)
    return true
end

function Ads.OnLevelCleared()
    levelsSinceBreak = levelsSinceBreak + 1
    if levelsSinceBreak < LEVELS_PER_BREAK or status[BREAK] ~= READY or Ads.AreRemoved() then return end
    levelsSinceBreak = 0
    play(BREAK, Varnok.AdMobShowInterstitial)
end

-- The client shows a banner as soon as it has loaded.
function Ads.ShowBanner()
    if not Ads.AreRemoved() then request(BANNER, Varnok.AdMobRequestBanner) end
end

function Ads.HideBanner()
    if status[BANNER] == FREE then return end
    Varnok.AdMobCloseBanner()
    setStatus(BANNER, FREE)
end

function Ads.OnClosed()
    Sound.MuteMusic(false)
    Dialog.Uncover("Video")
    if status[VIDEO] == PLAYING then setStatus(VIDEO, FREE) end
    Timer.After(nil, 1, requestMissing)
end

-- Without the clearing, the next video would be rewarded even if it were cut short.
function Ads.OnReward()
    Varnok.AdMobClearReward()
    local reward = onReward
    onReward = nil
    if reward then reward() end
end

-- The phone found the player where adverts need consent: its own form asks for it, once a run.
function Ads.OnConsentArea()
    if consentAsked then return end
    consentAsked = true
    Varnok.OpenGDPR()
end

function Ads.OnSceneUnload()
    onReward = nil
end
