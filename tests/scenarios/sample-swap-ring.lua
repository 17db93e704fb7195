-- The swap control's ring turns while there is a bubble to swap in, and stands still once the last shot is in the
-- shooter with nothing beside it.

drive.frames(150)
drive.play(3)
local play = Qgui.Play
local arrow = play.gameObject:GO_Find("Puzzle/Base/Shooter/Swap/arrow")

-- Where the ring's off-centre arrow is on the screen, over a turn's time: a turning ring moves it.
local TURN_FRAMES = 2 * 60
local function arrowMoves()
    local start = Qgui.WorldToScreenPoint(arrow.GO_worldPoint)
    for _ = 1, TURN_FRAMES do
        drive.frames(1)
        local now = Qgui.WorldToScreenPoint(arrow.GO_worldPoint)
        if now.x ~= start.x or now.y ~= start.y then return true end
    end
    return false
end

assert(arrowMoves(), "the ring did not turn with a bubble to swap in")
while drive.board().moves > 1 do drive.shoot(90) end
-- A turn under way ends first.
drive.frames(TURN_FRAMES)
assert(not arrowMoves(), "the ring kept turning with no bubble to swap in")
