-- Timers on top of the client's two primitives. A timer belongs to a scene object and ends with it.

local Timer = {}
_G.Timer = Timer

local EVERY_FRAME = 0

-- The client calls element 1 of an object's queue when the object is destroyed.
local function endAll(queue)
    for timer in pairs(queue.timers) do timer.stopped = true end
end

-- Calls step(seconds since the start) in every frame for as long as it answers true. The owner may be nil.
function Timer.EachFrame(owner, step)
    local timer, startedAt = {}, Varnok.GetTickCount()
    local queue = owner and Varnok._Internal_GetTimerQueue(owner) or {}
    queue[1], queue.timers = endAll, queue.timers or {}
    queue.timers[timer] = true

    Varnok._Internal_CreateTimer(function()
        if not timer.stopped and step((Varnok.GetTickCount() - startedAt) / 1000) then return true end
        queue.timers[timer] = nil
        return false
    end, "Timer", EVERY_FRAME)
    return timer
end

function Timer.After(owner, seconds, action)
    return Timer.EachFrame(owner, function(elapsed)
        if elapsed < seconds then return true end
        action()
    end)
end

function Timer.Every(owner, seconds, action)
    local due = seconds
    return Timer.EachFrame(owner, function(elapsed)
        if elapsed >= due then
            due = elapsed + seconds
            action()
        end
        return true
    end)
end

function Timer.Stop(timer)
    if timer then timer.stopped = true end
end
