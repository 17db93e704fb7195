-- Small helpers for the widgets of addons/ui.

local UI = {}
_G.UI = UI

function UI.Vector(x, y, z)
    return { x = x, y = y, z = z or 0 }
end

-- The same scale on every axis.
function UI.Scale(factor)
    return UI.Vector(factor, factor, factor)
end

function UI.OnTap(button, action)
    button:GO_SetScript("OnClick", function()
        Sound.Play(Sound.TAP)
        action()
    end)
end

-- Shows a setting in a switch, and calls change(on) whenever the player flips it.
function UI.BindSwitch(switch, on, change)
    switch:SetChecked(on)
    switch:SetScript("OnClick", function()
        on = not on
        change(on)
        Sound.Play(Sound.TAP)
    end)
end

-- How a refused button jolts sideways and comes back: pixels and seconds.
local REFUSE_JOLT, REFUSE_SECONDS = 12, 0.3

-- Says no to a tap. A jolt that ends where it began: the endless shake moves its object to its parent's origin,
-- which is where a creature's body sits and not a button.
function UI.Refuse(object)
    Sound.Play(Sound.REFUSED)
    object:GO_TweenWdgtPunch(UI.Vector(REFUSE_JOLT, 0), REFUSE_SECONDS)
end

-- Lets an object spring up from nothing.
function UI.PopIn(object, delay)
    object.GO_active = false
    Timer.After(object.GO_parent, delay or 0, function()
        object.GO_active = true
        object:GO_TweenWdgtScale(UI.Scale(0.1), UI.Scale(1), 0.35, "OutBack")
    end)
end

-- A line that shows for a moment over everything and takes no touches.
function UI.Toast(id, ...)
    Frame.Open("Toast", "FULLSCREEN", id, ...)
end
