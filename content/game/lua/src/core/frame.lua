-- A frame is a template addons/frames/<Name> and the addon that its LuaCSFrame names.

local Frame = {}
_G.Frame = Frame

local function create(name)
    local frame
    Varnok.LoadAsset("addons/frames/" .. name, function(template) frame = Qgui.CreateFrame(name, template) end)
    assert(frame, "there is no frame " .. name)
    frame.name = name
    Text.Translate(frame.gameObject)
    return frame
end

-- Makes the frame unless it exists, shows it, and calls its addon's OnOpen(self, ...). Answers the self table.
function Frame.Open(name, strata, ...)
    local frame = Frame.Find(name) or create(name)
    frame.Component:SetFrameStrata(strata)
    frame.Component:Show()
    Frame.Call(frame, "OnOpen", ...)
    return frame
end

function Frame.Close(name)
    Qgui.DestroyFrame(name)
    Qgui[name] = nil
    Text.ForgetDestroyedLabels()
end

-- The self table of an open frame, or nil.
function Frame.Find(name)
    return Qgui[name]
end

-- Calls a function of the frame's addon, if it has one. The addon of the frame "LuckySpin" is "ui.luckyspin".
function Frame.Call(frame, functionName, ...)
    local action = rawget(ui[frame.name:lower()], functionName)
    if action then return action(frame, ...) end
end

-- Subscribes a frame to events, given as { EVENT_NAME = function(self, ...) end }. Its addon sets OnEvent = Frame.Dispatch.
function Frame.Listen(frame, handlers)
    frame.handlers = frame.handlers or {}
    for event, handler in pairs(handlers) do
        frame.handlers[event] = handler
        frame.Component:RegisterEvent(event)
    end
end

function Frame.Dispatch(frame, event, ...)
    frame.handlers[event](frame, ...)
end
