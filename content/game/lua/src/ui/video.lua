-- What covers the screen while an advert plays. On a phone the advert's own view lies over it; either way the player
-- sees at once that the tap was taken, and the screen below takes no more taps until the advert closes.

local FADE_SECONDS, PULSE_SECONDS = 0.2, 0.6

function OnOpen(self)
    self.gameObject:GO_TweenWdgtFade(0, 1, FADE_SECONDS, "OutQuad")
    local icon = self.gameObject:GO_Find("Icon")
    Timer.Stop(self.pulse)
    self.pulse = Timer.Every(icon, PULSE_SECONDS, function()
        icon:GO_TweenWdgtScale(UI.Scale(1.08), UI.Scale(1), PULSE_SECONDS, "OutQuad")
    end)
end

-- Escape belongs to the advert while it plays: on a phone its own view takes the key, and here it does nothing.
function OnDismiss()
end
