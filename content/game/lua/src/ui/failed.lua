-- The dialog when the shots run out: buy more of them with coins or a video, try again, or give up.

local DEFINE_CONTINUE_COINS, DEFINE_EXTRA_MOVES = 505, 507
-- Retry sits beside the video's button, or alone in the middle.
local RETRY_X, BUTTONS_Y = 150, -210
-- Continue's label makes room for its price's coin, or sits in the middle when there is no price.
local PRICED_TEXT_X, FREE_TEXT_X, TEXT_Y = 30, 0, 7

local function continueWith(self)
    Dialog.Close(self)
    self.result.onContinue(Tables.Define(DEFINE_EXTRA_MOVES))
end

function OnOpen(self, result)
    self.result = result
    local extraMoves, continueCoins = Tables.Define(DEFINE_EXTRA_MOVES), Tables.Define(DEFINE_CONTINUE_COINS)
    -- Near the goal only once the attempt has earned a star.
    Text.Set(self.u_text, (result.stars or 0) > 0 and "play.FAILED_CLOSE" or "play.FAILED_TEXT", extraMoves)
    -- A trial keeps nothing of what happens in it, so it takes no coins either: its shots come free.
    local isFree = result.isTrial == true
    local label = self.u_buy:GO_Find("Text")
    if isFree then
        Text.Set(label:GO_GetFontString(), "play.CONTINUE_FREE")
    else
        Text.Set(label:GO_GetFontString(), "play.CONTINUE", continueCoins)
    end
    label:GO_SetPosition(isFree and FREE_TEXT_X or PRICED_TEXT_X, TEXT_Y)
    self.u_buy:GO_Find("Coin").GO_active = not isFree
    self.u_extra.text = "+" .. extraMoves
    local hasVideo = Ads.IsVideoReady()
    self.u_video.GO_active = hasVideo
    self.u_retry:GO_SetPosition(hasVideo and RETRY_X or 0, BUTTONS_Y)

    UI.OnTap(self.u_buy, function()
        if isFree then return continueWith(self) end
        if not Progress.Spend("coins", continueCoins) then
            UI.Refuse(self.u_buy)
            return Dialog.Open("Store")
        end
        continueWith(self)
    end)
    UI.OnTap(self.u_video, function()
        -- The video plays a while: the shots may have been bought, or the level left, by the time it pays.
        local function reward()
            if Frame.Find(self.name) == self then continueWith(self) end
        end
        if not Ads.ShowVideo(reward) then UI.Refuse(self.u_video) end
    end)
    UI.OnTap(self.u_retry, function()
        Dialog.Close(self)
        result.onRetry()
    end)
end

function OnDismiss(self)
    Dialog.Close(self)
    self.result.onLeave()
end
