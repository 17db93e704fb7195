-- A tap that the game refuses shakes its button and leaves it where it stood: a locked booster, tapped twice.

drive.play(1)
drive.frames(30)
local bomb = Qgui.Play.gameObject:GO_Find("Bottom/Items/Bomb")
local x, y = bomb:GO_GetPosition()
drive.tap("Play/Bottom/Items/Bomb")
drive.frames(5)
local shakenX, shakenY = bomb:GO_GetPosition()
assert(shakenX ~= x or shakenY ~= y, "the refused booster did not move")
drive.tap("Play/Bottom/Items/Bomb")
drive.frames(60)
local restX, restY = bomb:GO_GetPosition()
assert(restX == x and restY == y, ("the refused booster rests at %g, %g, not at %g, %g"):format(restX, restY, x, y))
