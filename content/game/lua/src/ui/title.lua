-- The title screen. The client opens it by itself in the login scene. Its rabbit brings the bubbles in once the screen
-- has its size, and again when tapped; behind it, bubbles float up the screen from random points of its lower edge.

local FLOATER = "addons/parts/Floater"
local FLOAT_SECONDS, SECONDS_BETWEEN_FLOATERS = 9, 1.2
local COLOURS = { "BBL-BLUE", "BBL-PINK", "BBL-YELLOW", "BBL-GREEN", "BBL-CYAN", "BBL-ORANGE", "BBL-RED" }

-- The flow area's "top" edge is the one at its negative half height, the lower one on screen.
local function float(self)
    self.floated = self.floated % #COLOURS + 1
    local fromX, fromY = BlockFlowing.GetTopPosition()
    local toX, toY = BlockFlowing.GetBottomPosition()
    local floater = self.u_flow:GO_AddChild(FLOATER)
    floater:GO_GetWdgtTexture():SetTexture(COLOURS[self.floated])
    floater:GO_SetPosition(fromX, fromY)
    floater:GO_TweenPosition(UI.Vector(toX, toY), FLOAT_SECONDS, "InOutSine")
    Timer.After(floater, FLOAT_SECONDS, function() floater:GO_DestroySelf() end)
end

function OnLoad(self)
    Text.Translate(self.gameObject)
    UI.OnTap(self.u_play, function() Nav.Go("map") end)
    UI.OnTap(self.u_editor, function() Nav.Go("editor") end)
    UI.OnTap(self.u_rabbit, function() RABBIT.ShowRabbit() end)
    self.floated = 0
    Timer.Every(self.gameObject, SECONDS_BETWEEN_FLOATERS, function() float(self) end)
end
