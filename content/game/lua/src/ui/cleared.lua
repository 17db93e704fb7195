-- The dialog after a level is won: its stars, its score, the coins it paid, and the way on.

local STAR_SECONDS = 0.35

function OnOpen(self, result)
    Text.Set(self.u_title, "play.CLEARED_TITLE", result.level)
    self.u_score.text = Text.Number(result.score)
    -- What the clear paid, already in the save.
    local coins = result.coins or 0
    self.u_coins.GO_active = coins > 0
    self.u_coins:GO_GetFontString("Text").text = "+" .. coins
    for place = 1, 3 do
        local star = self.u_stars:GO_Find(tostring(place))
        local isWon = place <= result.stars
        star:GO_GetWdgtTexture():SetTexture(isWon and "STAR" or "STAR-EMPTY")
        if isWon then UI.PopIn(star, place * STAR_SECONDS) end
    end
    self.result = result

    UI.OnTap(self.u_next, function()
        Dialog.Close(self)
        result.onNext()
    end)
    UI.OnTap(self.u_map, function()
        Dialog.Close(self)
        result.onLeave()
    end)
end

function OnDismiss(self)
    Dialog.Close(self)
    self.result.onLeave()
end
