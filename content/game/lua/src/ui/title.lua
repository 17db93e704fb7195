-- The title screen. The client opens it by itself in the login scene. Its rabbit brings the bubbles in once the screen
-- has its size, and again when tapped.

-- The client raises this once, on the very first start of the app, before the services are up: it is only noted.
local function onFirstLogin()
    Varnok.LogNote("the first start of the game on this device")
end

function OnLoad(self)
    Frame.Listen(self, { SCENE_ACCOUNT_LOGIN = onFirstLogin })
    Text.Translate(self.gameObject)
    UI.OnTap(self.u_play, function() Nav.Go("map") end)
    UI.OnTap(self.u_editor, function() Nav.Go("editor") end)
    UI.OnTap(self.u_rabbit, function() RABBIT.ShowRabbit() end)
end

OnEvent = Frame.Dispatch
