-- The lucky spin. The wheel of the popup draws its prize, turns onto it and hands it out by itself; this screen charges
-- for a spin, keeps the prize owed from the moment it is drawn, pays it when the wheel hands it out and, after a first
-- prize, offers one more spin for a video. The wheel takes its time: back while it turns waits for it to land.

local DEFINE_SPIN_COINS = 528
-- What each item id of the wheel adds to the save.
local ITEMS = { Coin = "coins", Rocket = "rocket", Bomb = "bomb", Rainbow = "rainbow" }
local SEGMENTS = 8

local function showCoins(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
end

-- A booster that no level has brought in yet is still on the wheel, and says, as in the shop, from which level it is
-- of use.
local function markSegments(self)
    for segment = 1, SEGMENTS do
        local item = LuckySpinPopup.GetSegment(self.gameObject, segment)
        local opens = item and ITEMS[item] and Progress.BoosterOpensAt(ITEMS[item])
        if opens then
            self.u_wheel:GO_GetFontString("coinItem-" .. segment .. "/TEXT").text = Text.Get("store.FROM_LEVEL", opens)
        end
    end
end

-- The first spin costs coins; the second chance was paid for with a video. The wheel draws its prize before it turns,
-- and the price and the prize are saved in one change: a game that stops during the spin loses neither.
local function stop(self)
    if self.spinning then return end
    local price = self.isSecondChance and 0 or Tables.Define(DEFINE_SPIN_COINS)
    if Progress.Count("coins") < price then
        UI.Refuse(self.u_stop)
        return Dialog.Open("Store")
    end
    self.spinning = true
    Text.Set(self.u_text, "spin.GOOD_LUCK")
    LuckySpinPopup.ClickStop(self.gameObject)
    local item, count = LuckySpinPopup.GetForceReward(self.gameObject)
    Progress.Together(function()
        Progress.Add("coins", -price)
        if item then Progress.Owe(ITEMS[item], count) end
    end)
    self.prizeCount = count
end

local function watch(self)
    local started = Ads.ShowVideo(function()
        if not Frame.Find(self.name) then return end
        self.isSecondChance = true
        LuckySpinPopup.ClickLuckySpinState(self.gameObject, true)
        Text.Set(self.u_text, "spin.FREE_SPIN")
    end)
    if not started then UI.Toast("store.NO_VIDEO") end
end

-- The wheel shows the prize, and beside its icon at the top how much it adds.
local function onPrize(self)
    self.spinning = false
    self.u_prize.text = "+" .. Text.Number(self.prizeCount or 0)
    Text.Set(self.u_text, "spin.PRIZE")
end

local function onReward(self, item, count)
    Progress.PayOwed()
    Text.Set(self.u_text, "spin.WON_" .. ITEMS[item]:upper(), Text.Number(count))
end

local function onOneMore(self)
    LuckySpinPopup.SetSpinOneMore(self.gameObject)
    Text.Set(self.u_text, "spin.ONE_MORE_TEXT")
end

function OnLoad(self)
    Text.Set(self.u_stop:GO_GetFontString("Text"), "spin.SPIN", Tables.Define(DEFINE_SPIN_COINS))
    UI.OnTap(self.u_stop, function() stop(self) end)
    UI.OnTap(self.u_claim, function() LuckySpinPopup.ClickClaim(self.gameObject) end)
    UI.OnTap(self.u_watch, function() watch(self) end)
    Frame.Listen(self, {
        VELDRANE_FLUSH_GOLD = showCoins,
        VELDRANE_LUCKYSPIN_GAINITEM = onPrize,
        VELDRANE_LUCKYSPIN_CLAIM = function() Text.Set(self.u_text, "spin.CLAIM_TEXT") end,
        VELDRANE_LUCKYSPIN_REWARD = onReward,
        VELDRANE_LUCKYSPIN_ONEMORE = onOneMore,
        VELDRANE_LUCKYSPIN_CLOSE = Dialog.Close,
    })
end

OnEvent = Frame.Dispatch

function OnOpen(self)
    self.spinning, self.isSecondChance = false, false
    showCoins(self)
    LuckySpinPopup.ClickEnterPopup(self.gameObject)
    markSegments(self)
    Text.Set(self.u_text, "spin.TEXT")
end

-- The popup closes, handing out a prize that is still due; not while the wheel turns, whose prize is yet to be shown.
function OnDismiss(self)
    if self.spinning then return end
    LuckySpinPopup.ClickClosePopup(self.gameObject)
    Dialog.Close(self)
end
