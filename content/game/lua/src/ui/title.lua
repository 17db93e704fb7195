-- The title screen. The client opens it by itself in the login scene.

function OnLoad(self)
    Text.Translate(self.gameObject)
    UI.OnTap(self.u_play, function() Nav.Go("map") end)
    UI.OnTap(self.u_editor, function() Nav.Go("editor") end)
end
