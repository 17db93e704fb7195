-- A line that shows for a moment; see UI.Toast.

local SHOW_SECONDS, FADE_SECONDS = 2, 0.3

function OnOpen(self, id, ...)
    Text.Set(self.u_text, id, ...)
    self.gameObject:GO_TweenWdgtFade(0, 1, FADE_SECONDS, "OutQuad")
    Timer.Stop(self.timer)
    self.timer = Timer.After(self.gameObject, SHOW_SECONDS, function()
        self.gameObject:GO_TweenWdgtFade(1, 0, FADE_SECONDS, "InQuad")
        -- The client destroys a frame that stays hidden.
        self.timer = Timer.After(self.gameObject, FADE_SECONDS, function() self.Component:Hide() end)
    end)
end
