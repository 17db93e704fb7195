-- Reports what players do.

local Analytics = {}
_G.Analytics = Analytics

function Analytics.Log(event, parameters)
    Varnok.Firebase_LogEvent(event, Json.Encode(parameters))
end

function Analytics.LevelUp(level)
    Varnok.FirebaseEventLevelUp(level, "NOVICE")
end
