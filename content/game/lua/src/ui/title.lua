-- The title screen. The client opens it by itself in the login scene. Its rabbit brings the bubbles in once the screen
-- has its size, and again when tapped.

function OnLoad(self)
    Text.Translate(self.gameObject)
    UI.OnTap(self.u_play, function() Nav.Go("map") end)
    UI.OnTap(self.u_editor, function() Nav.Go("editor") end)
    UI.OnTap(self.u_rabbit, function() RABBIT.ShowRabbit() end)
end
