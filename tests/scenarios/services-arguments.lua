-- Every service function of the scripts, and the members of a request, with missing, nil, wrongly typed, huge and NaN
-- arguments, and with a released request: each returns or raises a Lua error. Nothing is sent beyond this machine.
drive.logs()

local released
Varnok.NetWWWRequest("127.0.0.1:1/", nil, nil, function(request) released = request end)
for _ = 1, 600 do
    if released then break end
    drive.frames(1)
end
assert(released, "the request did not finish")

local values = {nil, false, true, 0, -1, 1e300, -1e300, 0 / 0, 2 ^ 53, "", "x", "127.0.0.1:1", {}, function() end,
                Varnok.AdMobGetInstance(), released}
local functions = {
    "AdMobInstall", "AdMobReset", "AdMobRequestRewardBasedVideo", "AdMobRequestInterstitial", "AdMobRequestBanner",
    "AdMobCloseBanner", "AdMobShowRewardBasedVideo", "AdMobShowInterstitial", "AdMobShowBanner", "AdMobSetStatus",
    "AdMobClearReward", "AdMobGetInstance", "AdMobStatic", "NetStopWWWRequest", "Game_PlaySound",
    "Game_StopSound", "Game_PlayMusic", "Game_StopMusic", "Game_SetMuteMusic", "Game_IsSoundPlaying",
    "Game_SetSoundEnable", "Game_SetMusicEnable", "Game_GetSoundEnable", "Game_GetMusicEnable", "Game_GetMusicVolume",
    "Game_GetSoundVolume", "Game_SetMusicVolume", "Game_SetSoundVolume",
}

local calls = 0
local function try(f, ...)
    calls = calls + 1
    local ok, err = pcall(f, ...)
    assert(ok or type(err) == "string", "an error that is no text")
end

for _, name in ipairs(functions) do
    local f = Varnok[name]
    assert(type(f) == "function", name .. " is not bound")
    try(f)
    for i = 1, #values + 1 do
        try(f, values[i])
        try(f, values[i], values[i])
        try(f, 1, values[i])
        try(f, values[i], values[i], values[i], values[i], values[i])
    end
end

-- Only loopback URLs and probes, and only the wrong types around them.
for i = 1, #values + 1 do
    try(Varnok.NetWWWRequest, "127.0.0.1:1/", values[i], values[i], values[i])
    try(Varnok.NetWWWRequest, values[i] == "x" and "127.0.0.1:1" or values[i])
    try(Varnok.NetGetPing, "127.0.0.1:1", type(values[i]) == "number" and 1 or values[i])
    try(Varnok.NetGetPing, type(values[i]) == "string" and "127.0.0.1:1" or values[i], 1)
end
for _, member in ipairs({"error", "bytes", "dataAsText"}) do
    try(function() return HTTPRequest[member] end)
    try(function() return released[member] end)
end
try(HTTPRequest.Dispose, {})
try(released.Dispose, released)

local localSave = {"FruitsGameSaveToJson", "GetFruitsGameSave", "GetUpLoadStream", "SyncLoadDataStream",
                   "ClickToSyncGameLogic"}
for _, name in ipairs(localSave) do
    for i = 1, #values + 1 do try(LocalSave[name], values[i]) end
end

drive.frames(600)
assert(calls > 1000, "only " .. calls .. " calls")
drive.logs()
