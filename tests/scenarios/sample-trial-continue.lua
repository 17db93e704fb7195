-- A level played as a trial keeps nothing of what happens in it, so its Continue takes no coins: the level editor's
-- test of a level offers the shots free, while the same level played from the map sells them for their price. With
-- real taps on a fresh save.
-- drive: --language en_us

local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "tests/scenarios/"
local Screens = assert(loadstring(assert(io.open(here .. "_screens.lua")):read("*a")))()
local settle, isOpen = Screens.settle, Screens.isOpen
local CONTINUE_COINS, EXTRA_MOVES = 120, 5

local untilPlayable = Screens.untilPlayable

-- Up and to the left, under bubbles of other colours, until the shots run out.
local function fail()
    while drive.board().moves > 0 do drive.shoot(150) end
    Screens.waitFor(function() return isOpen("Failed") end, "no fail dialog", 300)
    settle()
end

local function continueButton()
    local buy = Qgui.Failed.u_buy
    return buy:GO_Find("Text"):GO_GetFontString().text, buy:GO_Find("Coin").GO_active
end

-- Continue gives its shots once, and takes that many coins.
local function continueFor(price, what)
    local coins = Progress.Count("coins")
    drive.tap("Failed/Body/Buy")
    drive.frames(60)
    local board = drive.board()
    assert(board.state == "PLAY" and board.moves == EXTRA_MOVES, what .. ": Continue did not give its shots")
    local paid = coins - Progress.Count("coins")
    assert(paid == price, ("%s: Continue took %d coins, not %d"):format(what, paid, price))
end

drive.frames(150)
drive.tap("Backstage.glue/Editor")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Editor/Bottom/Test")
drive.wait("SCENE_LOAD_FINISHED")
untilPlayable()
fail()
local label, coin = continueButton()
assert(label == "Continue" and not coin, ("a trial's Continue reads %q%s"):format(label, coin and " with a coin" or ""))
continueFor(0, "the editor's test")

-- Back to the editor, and from there to the title.
drive.key("Escape")
settle()
drive.tap("Confirm/Body/Yes")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Editor/Top/Back")
drive.wait("SCENE_LOAD_FINISHED")
settle()

drive.tap("Backstage.glue/Play")
drive.wait("SCENE_LOAD_FINISHED")
settle()
drive.tap("Map/Bottom/Start")
untilPlayable()
fail()
label, coin = continueButton()
assert(label == "Continue " .. CONTINUE_COINS and coin, ("Continue in play reads %q"):format(label))
continueFor(CONTINUE_COINS, "a level from the map")
