-- Ads through the client and the desktop plugin: the status callback, test mode, loading, showing, the reward, and a
-- status set by the script.
drive.logs()

local heard = {}
Varnok.AdMobInstall(function(kind, status, reward)
    heard[#heard + 1] = string.format("%d:%d:%d", kind, status, reward)
end)
Varnok.AdMobReset("app", "banner", "inters", "reward", 1)

-- Until the callback has heard something that matches the pattern.
local function hear(pattern)
    for _ = 1, 600 do
        for _, seen in ipairs(heard) do
            if seen:match(pattern) then return seen end
        end
        drive.frames(1)
    end
    error("never heard " .. pattern .. " in " .. table.concat(heard, " "))
end

Varnok.AdMobRequestRewardBasedVideo()
hear("^2:2:")
Varnok.AdMobShowRewardBasedVideo()
drive.wait("ADMOB_REWARD_GET")
-- Closing leaves the video's status; only the scripts clear the reward.
Varnok.AdMobClearReward()

Varnok.AdMobRequestInterstitial()
hear("^1:2:")
Varnok.AdMobShowInterstitial()
drive.wait("ADMOB_INTERS_CLOSED")
drive.frames(2)

local before = #heard
Varnok.AdMobSetStatus(1, 3)
drive.frames(2)
Varnok.AdMobSetStatus(1, 3)
drive.frames(2)
assert(#heard == before + 1 and heard[#heard] == "1:3:0", table.concat(heard, " "))
assert(Varnok.AdMobStatic() == 1)
drive.logs()
